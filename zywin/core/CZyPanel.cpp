/*
 * Builds a tree of child windows from XML and passes destruction, visibility and mouse moves down
 * to it. Loading goes through the panel's own attributes, then clears the old children, then
 * creates the new ones in document order. The panel owns the children in its list and deletes them
 * when WM_DESTROY arrives. Handlers of children may change that list, so the walks that can
 * trigger them work on a copy.
 */
#include "zywin/core/CZyPanel.h"

#include <tinyxml.h>

#include "Log.h"
#include "zywin/core/IZyControlCreator.h"
#include "zywin/core/ZyTagFactory.h"
#include "zywin/core/ZyWindowRegistry.h"

int CZyPanel::Load(const TiXmlElement* element) {
    const int loaded = CZyWindow::Load(element);
    if (element) LoadChildren(element->FirstChildElement());
    return loaded;
}

BOOL CZyPanel::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
    case WM_DESTROY:
        DestroyChildren();
        return Handled(result, 0);
    case WM_PAINT:
        return Handled(result, 0);  // containers draw no text
    case WM_SHOWWINDOW:
        OnShowWindow(wParam != 0);
        ShowRealWindows(wParam != 0);
        return Handled(result, 0);
    case WM_MOUSEMOVE:
        ForwardMouseMove(wParam, lParam);
        return Handled(result, 0);
    }
    return CZyContainerWnd::HandleMessage(window, message, wParam, lParam, result);
}

int CZyPanel::LoadChildren(const TiXmlElement* firstChild) {
    // Clears the old children by way of the WM_DESTROY case above, so that loading twice does not
    // add to the earlier list.
    SendElementMessage(WM_DESTROY, 0, 0);
    for (const TiXmlElement* e = firstChild; e; e = e->NextSiblingElement()) CreateChildFromXml(e);
    return 1;
}

void CZyPanel::DestroyChildren() {
    // Taken out first, so a child that reaches this panel while it is destroyed finds
    // no half-destroyed list.
    std::vector<CZyWindow*> children;
    children.swap(children_);
    for (CZyWindow* child : children) {
        // The message comes before the delete so that the child can still handle it as a complete
        // object; a nested panel takes down its own children at this point.
        child->SendElementMessage(WM_DESTROY, 0, 0);
        delete child;
    }
}

CZyWindow* CZyPanel::CreateChildByTag(const char* tag) {
    if (!tag) return nullptr;
    if (CZyWindow* made = ZyTagFactory::Instance().Create(tag, creator_)) return made;
    CZyWindow* made = creator_ ? creator_->CreateControl(tag) : nullptr;
    if (!made) LOG_INFO << "no control for tag \"" << tag << "\"; element skipped";
    return made;
}

CZyWindow* CZyPanel::CreateChildFromXml(const TiXmlElement* element) {
    if (!element) return nullptr;
    CZyWindow* child = CreateChildByTag(element->Value());
    if (!child) return nullptr;
    // Parent and container window are set before Load, because a nested panel hands them on to its
    // own children while it loads.
    child->SetParentHandle(handle_);
    child->SetContainerHwnd(containerWnd_);
    child->Load(element);
    AppendChild(child);
    return child;
}

void CZyPanel::ShowRealWindows(bool show) {
    const bool visible = IsVisible(true);
    for (CZyWindow* child : children_) {
        // A hidden child turns the flag off for its whole subtree, since a nested container
        // receives this combined value and not the original one.
        const bool shown = show && visible && !(child->GetState() & kStateHidden);
        if (child->IsContainer()) static_cast<CZyContainerWnd*>(child)->ShowRealWindows(shown);
        else ZyTagFactory::Instance().ShowRealWindow(child, shown);
    }
}

void CZyPanel::ForwardMouseMove(WPARAM wParam, LPARAM lParam) {
    // The casts keep the sign: a coordinate word of 0xFFFF means -1, not 65535.
    const POINT point = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    // A child's hover handler may add or remove children of this panel: the walk goes over
    // the children as they were when the move came, and skips those gone since.
    std::vector<UINT> handles;
    handles.reserve(children_.size());
    for (CZyWindow* child : children_) handles.push_back(child->GetHandle());
    for (UINT handle : handles) {
        CZyWindow* child = ZyWindowRegistry::Instance().Lookup(handle);
        // The lookup drops children destroyed since the copy was made; the second test drops those
        // that still exist but have left this panel.
        if (!child || !HasChild(child)) continue;
        if ((child->GetState() & kStateHidden) || !PtInRect(&child->Rect(), point)) continue;
        child->SendElementMessage(WM_MOUSEMOVE, wParam, lParam);
    }
}
