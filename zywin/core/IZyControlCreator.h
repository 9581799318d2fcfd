#pragma once
// What a dialog asks for tags it does not build itself: a new element for the tag, or
// null. The caller owns the element and parents, loads and appends it. Implemented by
// the extension control creator of the controls library; one operation only, and no
// virtual destructor, so the slot stays fixed.
class CZyWindow;

class IZyControlCreator {
public:
    virtual CZyWindow* CreateControl(const char* tag) = 0;

protected:
    ~IZyControlCreator() {}
};
