#pragma once
// Base of the elements that hold child elements. Children reach their parent through
// the registry and call it for placement (PlaceChild) and attribute changes
// (OnChildAttributeChanged).
#include "zywin/core/CZyWindow.h"

class TiXmlElement;

class CZyContainerWnd : public CZyWindow {
public:
    bool IsContainer() override { return true; }

    // Slots 20 to 25 of the container classes.
    virtual CZyWindow* FindChildById(int id) = 0;
    virtual void PlaceChildren() = 0;
    // Places one child again inside the content rectangle.
    virtual void PlaceChild(CZyWindow* child) = 0;
    // A child reports "text" or "show"; the base containers ignore it.
    virtual void OnChildAttributeChanged(CZyWindow* child, const char* name);
    virtual int LoadChildren(const TiXmlElement* firstChild) = 0;
    virtual void ShowRealWindows(bool show) = 0;
};
