#pragma once
// Test doubles of the basic controls: a skin that records every kind of draw and has a
// chosen size, a host window pair whose child records the WM_NOTIFY records it gets
// (and can refuse slider changes), and skin-table setup.
#include <windows.h>

#include <string>
#include <vector>

#include "zywin/core/CZySkinBase.h"

struct ControlSkinDraw {
    std::string kind;  // "draw", "drawex", "rect", "gray", "points", "graphics"
    RECT rect;         // destination
    RECT source;
    int state;
    bool dpiScaled;
    bool withAttributes;
    POINT points[3];
};

class ControlTestSkin : public CZySkinBase {
public:
    explicit ControlTestSkin(SIZE size = SIZE{0, 0}, DWORD fill = 0) : size_(size), fill_(fill) {}
    bool IsClass(const char* tag) const override { return IsTag(tag, GetClassName()); }
    const char* GetClassName() const override { return "controltest"; }
    void Draw(HDC dc, int left, int top, int right, int bottom, int state) override;
    void DrawEx(HDC dc, int left, int top, int right, int bottom, int state, bool dpiScaled, BYTE alpha) override;
    void DrawRect(HDC dc, const RECT& destination, const RECT& source) override;
    void DrawGray(HDC dc, const RECT& destination, const RECT& source) override;
    void DrawPoints(HDC dc, const POINT points[3], const RECT& source) override;
    // Draws a solid image of the fill colour (0xAARRGGBB) through the attributes.
    void DrawToGraphicsWithAttributes(Gdiplus::Graphics* graphics, const Gdiplus::Rect& destination,
                                      const Gdiplus::Rect& source, Gdiplus::ImageAttributes* attributes) override;
    SIZE GetSkinSize() override { return size_; }
    bool IsSingleState() override { return false; }
    bool EnsureLoaded() override { return true; }

    std::vector<ControlSkinDraw> draws;

private:
    void Record(const char* kind, const RECT& rect, const RECT& source, int state, bool dpi, bool attributes);
    SIZE size_;
    DWORD fill_;
};

// Empties the skin table and adds a recording skin under each name; returns them in
// the order given (the table owns them).
std::vector<ControlTestSkin*> UseSkins(const std::vector<std::string>& names, SIZE size = SIZE{0, 0},
                                       DWORD fill = 0);

// One row of an attribute table: setting `name` to `value` on a control of `tag`
// answers `result` (E_FAIL for a name the control does not take).
struct AttributeCase {
    const char* tag;
    const char* name;
    const char* value;
    HRESULT result;
};

struct ReceivedNotify {
    WPARAM wParam;
    HWND from;
    UINT_PTR idFrom;
    UINT code;
    std::vector<int> fields;  // the ints after the header, as many as the record has
};

// A hidden top-level window with a child window of control id 42; the child records
// every WM_NOTIFY. Slider change records (code 11) get `refuseSlider` as their result.
class ControlHost {
public:
    ControlHost();
    ~ControlHost();
    HWND Top() const { return top_; }
    HWND Child() const { return child_; }
    std::vector<ReceivedNotify> Of(UINT code) const;

    static std::vector<ReceivedNotify> received;
    static int refuseSlider;

private:
    HWND top_;
    HWND child_;
};

// A window of a class registered (once) with the procedure; a child with the control id
// when a parent is given, else a hidden pop-up.
HWND MakeTestWindow(const wchar_t* className, WNDPROC proc, HWND parent, int id, int width, int height);

// A shown pop-up window at r, for menus and dialogs to be owned by.
HWND MakeOwnerAt(const RECT& r);
// The same, made the foreground window as a window is when its user opens a menu from it:
// activated by the window manager only after the menu showed, it would close the menu.
HWND MakeActiveOwnerAt(const RECT& r);

// The mouse point as element messages carry it.
inline LPARAM PointParam(int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }
