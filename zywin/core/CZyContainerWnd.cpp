/*
 * Keeps a list of owned child elements and carries window messages, the host window handle, hit
 * tests and lookups by id down the tree. Messages and handles reach the children in list order,
 * hit tests in reverse, so of two overlapping children the later one answers first. The way up
 * goes through handles, which the registry turns back into elements.
 */
#include "zywin/core/CZyContainerWnd.h"

#include <algorithm>

#include "zywin/core/ZyWindowRegistry.h"

CZyContainerWnd::~CZyContainerWnd() {
    // Taken out first: a child's destructor must not find itself in a half-emptied list.
    std::vector<CZyWindow*> children;
    children.swap(children_);
    for (CZyWindow* child : children) delete child;
}

void CZyContainerWnd::OnHostWindowMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    for (CZyWindow* child : children_) child->OnHostWindowMessage(message, wParam, lParam);
}

void CZyContainerWnd::SetContainerHwnd(HWND window) {
    CZyWindow::SetContainerHwnd(window);
    for (CZyWindow* child : children_) child->SetContainerHwnd(window);
}

UINT CZyContainerWnd::HitTest(int x, int y, LPARAM extra) {
    // A point outside the own rectangle ends the search, so a part of a child that sticks out of
    // its container cannot be hit.
    if (!CZyWindow::HitTest(x, y, extra)) return 0;
    if (onlyDrawChild_) return handle_;
    if (UINT hit = HitTestChildren(x, y, extra, true)) return hit;
    if (UINT hit = HitTestChildren(x, y, extra, false)) return hit;
    return handle_;
}

UINT CZyContainerWnd::HitTestChildren(int x, int y, LPARAM extra, bool floating) {
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        CZyWindow* child = *it;
        if (((child->GetSizeMode() & kSizeFloat) != 0) != floating) continue;
        // Skipping a child skips its whole subtree, and the point falls through to whatever lies
        // beneath.
        if ((child->GetState() & kStateHidden) || child->IsTransparent()) continue;
        if (UINT hit = child->HitTest(x, y, extra)) return hit;
    }
    return 0;
}

CZyWindow* CZyContainerWnd::FindChildById(int id) {
    for (CZyWindow* child : children_)
        if (child->GetId() == id) return child;
    // Starts only after no direct child matched, so a direct child wins over a deeper one with the
    // same id, even one inside an earlier container.
    for (CZyWindow* child : children_) {
        if (!child->IsContainer()) continue;
        if (CZyWindow* found = static_cast<CZyContainerWnd*>(child)->FindChildById(id)) return found;
    }
    return nullptr;
}

void CZyContainerWnd::OnChildAttributeChanged(CZyWindow*, const char*) {}

CZyWindow* CZyContainerWnd::GetChildAt(int index) const {
    if (index < 0 || index >= GetChildCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

bool CZyContainerWnd::IsSelfOrAncestor(const CZyWindow* element) const {
    ZyWindowRegistry& registry = ZyWindowRegistry::Instance();
    for (const CZyWindow* w = this; w; w = registry.Lookup(w->GetParentHandle()))
        if (w == element) return true;
    return false;
}

bool CZyContainerWnd::HasChild(const CZyWindow* element) const {
    return std::find(children_.begin(), children_.end(), element) != children_.end();
}
