#pragma once
// Base of the markup objects of rich text 2: id, notification value, text and the
// hover/pushed state, loaded from one XML element.
#include "CString.h"
#include "zywin/controls/CZyRichAtomObj.h"

class TiXmlElement;

class CZyRichtextObjBase : public CZyRichAtomObj {
public:
    enum : DWORD { kStateHover = 1, kStatePushed = 2 };

    IZyRichtextObj* HitTest(float x, float y) override { return CZyRichAtomObj::HitTest(x, y); }
    bool ChangesOnHover() override { return false; }
    HRESULT SetAttribute(const char* name, const char* value, BOOL loading) override;

    virtual const char* GetClassName() const { return "richtextObjBase"; }
    virtual bool IsClass(const char* name) const;
    virtual void Paint(HDC dc, HRGN region);
    virtual void Layout(HDC dc, RichPointF* pen, const RECT& bounds);
    // The notification value when the object has an id, else 0.
    virtual int GetNotifyValue() const;
    virtual void ChangeState(DWORD remove, DWORD add);
    virtual void SetCursor();
    virtual int GetId() const { return id_; }
    virtual void SetText(const CString& text) { text_ = text; }
    virtual const CString& GetText() const { return text_; }
    // The element's text, then every attribute in document order (loading).
    virtual void Load(const TiXmlElement* element);

    DWORD ObjectState() const { return state_; }

protected:
    int notifyMsg_ = 0;
    int id_ = 0;
    CString text_;
    DWORD state_ = 0;
};
