#pragma once
// The main window's side of the header's menu button: a click on the button closes the
// menu that its press found open, instead of opening it again.
#include <windows.h>

class IMenuButtonOwner {
public:
    // The button was released after a press made at `pressTime` (its message time). True
    // when that press found the menu open, which is now closed and the click done; false
    // when the click is to open the menu.
    virtual bool CloseMenuOpenAtPress(DWORD pressTime) = 0;

protected:
    ~IMenuButtonOwner() {}
};
