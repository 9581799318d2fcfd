#pragma once
// Skins for the skin tests: made by the tag factory from one XML element and loaded,
// plus the colours of the generated skin fixtures (see fixtures/make_fixtures.py).
#include <memory>

#include "PixelCanvas.h"
#include "zywin/core/CZySkinBase.h"

// Null when the text does not parse or the tag names no kind. EnsureLoaded is called.
std::unique_ptr<CZySkinBase> MakeSkin(const char* xml);

// skin_nine.png / skin_nine1.png: frame k, cell column and row 0-2.
constexpr DWORD NineCell(int frame, int col, int row) {
    return Argb(255, static_cast<DWORD>(25 * (3 * row + col) + 10), static_cast<DWORD>(100 * frame + 50), 200);
}
// skin_frame.bmp: zone column and row 0-2 (corner, edge column/row, corner).
constexpr DWORD FrameCell(int col, int row) {
    return Argb(255, static_cast<DWORD>(25 * (3 * row + col) + 10), 80, 160);
}
// skin_horz.bmp: sub-image and part (0 left cap, 1 middle column, 2 right cap).
constexpr DWORD BarCell(int sub, int part) {
    return Argb(255, static_cast<DWORD>(60 * sub + 20), static_cast<DWORD>(100 * part + 20), 90);
}

const DWORD kSkinRed = Argb(255, 255, 0, 0), kSkinGreen = Argb(255, 0, 255, 0), kSkinBlue = Argb(255, 0, 0, 255),
            kSkinYellow = Argb(255, 255, 255, 0), kSkinCyan = Argb(255, 0, 255, 255),
            kSkinMagenta = Argb(255, 255, 0, 255), kSkinWhite = Argb(255, 255, 255, 255),
            kSkinOrange = Argb(255, 255, 128, 0);
// The canvas colour the tests start from, to see what a skin left untouched.
const DWORD kSkinBack = Argb(255, 10, 20, 30);
