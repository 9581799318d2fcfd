#pragma once
// Item helpers of a dialog view: change an element of the layout by its id and redraw
// it. T is the dialog view, which finds elements (FindChildByCmdID) and redraws them
// (RedrawChild). Also the view's DPI flag and its scaling of lengths.
#include <windows.h>
#include <tinyxml.h>

#include "CString.h"
#include "CStringA.h"
#include "zywin/core/CZyWindow.h"
#include "zywin/core/DpiAwarenessMgr.h"
#include "zywin/core/DpiScaleRules.h"
#include "zywin/core/IZyRichTextContent.h"
#include "zywin/core/ZyXmlText.h"

template <class T>
class CZyViewImpl {
public:
    bool SetItemText(int id, const CString& text) {
        CZyWindow* element = View().FindChildByCmdID(id);
        if (!element) return false;
        View().RedrawChild(element, true);
        element->SetInnerText(text);
        View().RedrawChild(element, true);
        return true;
    }

    bool SetItemVisible(int id, bool show) {
        CZyWindow* element = View().FindChildByCmdID(id);
        if (!element) return false;
        element->SendElementMessage(WM_SHOWWINDOW, show ? 1 : 0, 0);
        View().RedrawChild(element, false);
        return true;
    }

    bool SetItemAttribute(int id, const char* name, const char* value, BOOL loading) {
        CZyWindow* element = View().FindChildByCmdID(id);
        if (!element) return false;
        if (!loading) View().RedrawChild(element, true);
        element->SetAttribute(name, value, loading);
        if (!loading) View().RedrawChild(element, true);
        return true;
    }

    bool SetItemRichText(int id, const CString& markup) { return SetItemRichTextUtf8(id, CStringA(markup)); }

    // The markup replaces the content of a "richtext2", "richtext" or "richtextex" element;
    // the element measures itself again when it is shown.
    bool SetItemRichTextUtf8(int id, const char* markup) {
        CZyWindow* element = View().FindChildByCmdID(id);
        if (!element) return false;
        if (!element->IsClass("richtext2") && !element->IsClass("richtext") && !element->IsClass("richtextex")) {
            return false;
        }
        IZyRichTextContent* content = dynamic_cast<IZyRichTextContent*>(element);
        if (!content) return false;
        CStringA wrapped("<richtext>");
        wrapped += markup ? markup : "";
        wrapped += "</richtext>";
        TiXmlDocument document;
        ZyXmlText::Parse(document, wrapped);
        if (document.Error() || !document.RootElement()) return false;
        content->LoadRichContent(document.RootElement());
        View().RedrawChild(element, true);
        if (element->IsVisible(true)) element->SendElementMessage(WM_SHOWWINDOW, 1, 0);
        return true;
    }

    // Lengths of a DPI-aware view follow the UI scale.
    int DpiScale(int length) { return IsScaled() ? DpiAwarenessMgr::Instance().Scale(length) : length; }
    int DpiUnscale(int length) {
        return IsScaled() ? DpiScaleRules::UnscaleLength(length, DpiAwarenessMgr::Instance().GetScale()) : length;
    }

    int IsDpiAware() const { return dpiAware_; }
    // Its lengths are scaled: physical pixels, whatever the thread's own awareness.
    bool IsScaled() { return dpiAware_ && DpiAwarenessMgr::Instance().IsEnabled(); }

protected:
    int dpiAware_ = 0;

private:
    T& View() { return *static_cast<T*>(this); }
};
