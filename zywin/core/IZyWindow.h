#pragma once
// What an element's parts (its layout parameters) may ask of the element that holds
// them: place it again, and scale lengths the way the element does.
namespace ZyWin {

class IZyWindow {
public:
    virtual void RequestRelayout() = 0;
    virtual int ScaleByDpi(int length) = 0;
    virtual int UnscaleByDpi(int length) = 0;

protected:
    ~IZyWindow() {}
};

}  // namespace ZyWin
