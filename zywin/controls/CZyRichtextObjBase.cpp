/*
 * Holds what the rich text markup objects share: id, notification value, text, state bits and
 * loading from an XML element. Load works through the virtual SetText and SetAttribute, so derived
 * classes receive their own attributes, while Paint and Layout do nothing unless overridden.
 */
#include "zywin/controls/CZyRichtextObjBase.h"

#include <tinyxml.h>

#include <cstring>

#include "zywin/core/CZyObject.h"
#include "zywin/core/ZyStyle.h"

HRESULT CZyRichtextObjBase::SetAttribute(const char* name, const char* value, BOOL loading) {
    HRESULT hr = CZyRichAtomObj::SetAttribute(name, value, loading);
    if (hr >= 0 || !name) return hr;
    if (std::strcmp(name, "notifymsg") == 0) {
        notifyMsg_ = CZyObject::ParseDecimal(value);
        return 0;
    }
    if (std::strcmp(name, "id") == 0) {
        id_ = CZyObject::ParseDecimal(value);
        return 0;
    }
    return E_FAIL;
}

bool CZyRichtextObjBase::IsClass(const char* name) const { return name && std::strcmp(name, GetClassName()) == 0; }

void CZyRichtextObjBase::Paint(HDC, HRGN) {}

void CZyRichtextObjBase::Layout(HDC, RichPointF*, const RECT&) {}

int CZyRichtextObjBase::GetNotifyValue() const { return id_ != 0 ? notifyMsg_ : 0; }

// Removal wins over adding: state 1 with add 2 and remove 3 ends as 0.
void CZyRichtextObjBase::ChangeState(DWORD remove, DWORD add) { state_ = (state_ | add) & ~remove; }

void CZyRichtextObjBase::SetCursor() { ::SetCursor(LoadCursorW(nullptr, GetStyle()->cursor)); }

void CZyRichtextObjBase::Load(const TiXmlElement* element) {
    if (!element) return;
    SetText(CString(element->GetText() ? element->GetText() : ""));
    // Results are ignored, so an attribute that no class accepts does not stop the rest from
    // loading.
    for (const TiXmlAttribute* a = element->FirstAttribute(); a; a = a->Next()) SetAttribute(a->Name(), a->Value(), TRUE);
}
