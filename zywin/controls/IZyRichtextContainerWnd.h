#pragma once
// What rich text 2 objects ask of the control that holds them.
#include <windows.h>

#include "zywin/controls/ZyRichGeometry.h"

class IZyRichtextContainerWnd {
public:
    virtual HWND GetContainerWnd() = 0;
    virtual void RedrawAll() = 0;
    virtual void RedrawRect(const RichRectF& rect) = 0;
    // The "linespacing" of the current style, DPI-scaled like the control.
    virtual int GetLineHeight() = 0;
    virtual void RequestLayout() = 0;

protected:
    ~IZyRichtextContainerWnd() {}
};
