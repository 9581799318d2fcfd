#pragma once
// Base of the elements that hold child elements: an ordered list of children it owns.
// Painting, placing and message passing go from first to last; hit testing from last
// to first, so a later child lies on top. Children reach their parent through the
// registry and call it for placement (PlaceChild) and attribute changes
// (OnChildAttributeChanged).
#include <vector>

#include "zywin/core/CZyWindow.h"

class TiXmlElement;

class CZyContainerWnd : public CZyWindow {
public:
    CZyContainerWnd() {}
    // Deletes the children without sending them messages; owners send WM_DESTROY first.
    ~CZyContainerWnd() override;

    void OnHostWindowMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void SetContainerHwnd(HWND window) override;
    // 0 outside the own rectangle; with "onlydrawchild" the own handle; else the
    // floating children, then the others, last first, hidden and transparent ones
    // skipped; the own handle when no child answers.
    UINT HitTest(int x, int y, LPARAM extra) override;
    bool IsContainer() override { return true; }

    // Slots 20 to 25 of the container classes.
    // The first direct child with the id, else the first found depth-first in the
    // container children, in order; null when none has it.
    virtual CZyWindow* FindChildById(int id);
    virtual void PlaceChildren() = 0;
    // Places one child again inside the content rectangle.
    virtual void PlaceChild(CZyWindow* child) = 0;
    // A child reports "text" or "show"; the base containers ignore it.
    virtual void OnChildAttributeChanged(CZyWindow* child, const char* name);
    virtual int LoadChildren(const TiXmlElement* firstChild) = 0;
    virtual void ShowRealWindows(bool show) = 0;

    int GetChildCount() const { return static_cast<int>(children_.size()); }
    // Null for an index outside the list.
    CZyWindow* GetChildAt(int index) const;

protected:
    // Takes ownership of the child (appended at the end).
    void AppendChild(CZyWindow* child) { children_.push_back(child); }
    // Whether the element is this container or one of its ancestors: making it a child
    // would close a loop in the tree.
    bool IsSelfOrAncestor(const CZyWindow* element) const;
    bool HasChild(const CZyWindow* element) const;

    std::vector<CZyWindow*> children_;
    // "onlydrawchild" of the dialogs: the container answers hit tests for its whole
    // rectangle itself, its children are only drawn.
    int onlyDrawChild_ = 0;

private:
    UINT HitTestChildren(int x, int y, LPARAM extra, bool floating);
};
