#pragma once
// A container that builds its children from the child elements of its XML element, by
// tag: the built-in tags of the tag factory, every other tag through its control
// creator. It also shows or hides the real windows hosted among its children.
#include "zywin/core/CZyContainerWnd.h"

class IZyControlCreator;

class CZyPanel : public CZyContainerWnd {
public:
    CZyPanel() {}

    // The element, then its children from the first child element.
    int Load(const TiXmlElement* element) override;
    BOOL HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    // Destroys the existing children, then creates, parents, loads and appends one per
    // child element; a tag that makes no element is skipped with its subtree. 1.
    int LoadChildren(const TiXmlElement* firstChild) override;
    // Containers pass the flag on; hosted real windows are shown only while they and
    // this panel with its ancestors are visible.
    void ShowRealWindows(bool show) override;

    // WM_DESTROY to every child, then deletes it; the list ends empty.
    void DestroyChildren();

    // A new element for the tag, not yet parented or loaded: the tag factory first, then
    // the control creator; null when neither makes one.
    CZyWindow* CreateChildByTag(const char* tag);
    // Creates the child for the element's tag, parents it, gives it the container
    // window, loads it and appends it; null when no element is made.
    CZyWindow* CreateChildFromXml(const TiXmlElement* element);

    // Asked for tags the factory does not know; not owned. Inherited by the containers
    // this panel creates by tag.
    IZyControlCreator* GetControlCreator() const { return creator_; }
    void SetControlCreator(IZyControlCreator* creator) { creator_ = creator; }

protected:
    // Element WM_MOUSEMOVE to every shown child whose rectangle holds the point.
    void ForwardMouseMove(WPARAM wParam, LPARAM lParam);

private:
    IZyControlCreator* creator_ = nullptr;
};
