#pragma once
// A reference-counted object that paints a drawable view: its picture, its natural
// size and how many states it has.
#include <windows.h>

class IZyDrawable {
public:
    virtual void AddRef() = 0;
    virtual void Release() = 0;
    virtual void Draw(HDC dc, const RECT& rect, DWORD state) = 0;
    virtual SIZE GetNaturalSize() = 0;
    virtual int GetStateCount() = 0;

protected:
    ~IZyDrawable() {}
};
