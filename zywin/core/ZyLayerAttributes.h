#pragma once
// The window settings of a dialog layout's root "layer" element: frame skin, title,
// size, DPI flag and the window styles its flags ask for.
#include <windows.h>

#include "CString.h"
#include "CStringA.h"

class TiXmlElement;

class ZyLayerAttributes {
public:
    // Styles a layout starts from: WS_POPUP | WS_SYSMENU | WS_MAXIMIZEBOX, and
    // WS_EX_CONTROLPARENT.
    enum : DWORD { kBaseStyle = 0x80090000, kBaseExStyle = 0x10000 };

    // Reads the attributes over the current values. Width, height and the minimum size
    // start from 0, "dpiaware" keeps its value when missing or not a number; a child
    // layout ("child") reads no "holdsize", "resize", "noborder" or "nomove". Width and
    // height are not DPI-scaled here.
    void Read(const TiXmlElement& layer);

    CStringA frameSkin;
    CString title;
    // Window lengths are cut to [-kMaxWindowLength, kMaxWindowLength].
    static const int kMaxWindowLength = 8192;
    int width = 0;
    int height = 0;
    int minWidth = 0;
    int minHeight = 0;
    int dpiAware = 0;
    DWORD style = kBaseStyle;
    DWORD exStyle = kBaseExStyle;
    int resizable = 0;
    int holdSize = 0;
    int movable = 1;

private:
    void ReadWindowFlags(const TiXmlElement& layer);
};
