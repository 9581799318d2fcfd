#pragma once
// What rich-text layout asks of the device it lays out for: text extents in a font
// code, line heights of fonts and the natural size of images.
#include <windows.h>

class IZyRichMeasure {
public:
    // Extent of `count` characters of `text` in the font of the code.
    virtual void MeasureText(WORD font, const wchar_t* text, int count, float* width, float* height) = 0;
    // Height of the font of the code.
    virtual float FontHeight(WORD font) = 0;
    // False when the image cannot be loaded.
    virtual bool ImageSize(const wchar_t* path, float* width, float* height) = 0;

protected:
    ~IZyRichMeasure() {}
};
