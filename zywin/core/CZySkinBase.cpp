/*
 * Gives optional skin operations a default that draws nothing and reports no error, so a derived
 * skin overrides just the ones it supports, as CZyPngSkin does.
 */
#include "zywin/core/CZySkinBase.h"

void CZySkinBase::DrawBlended(HDC, int, int, int, int, int, int) {}
void CZySkinBase::DrawToGraphicsWithAttributes(Gdiplus::Graphics*, const Gdiplus::Rect&, const Gdiplus::Rect&,
                                               Gdiplus::ImageAttributes*) {}
void CZySkinBase::DrawPoints(HDC, const POINT*, const RECT&) {}
void CZySkinBase::AlphaBlendRect(HDC, const RECT&, const RECT&, BYTE) {}
void CZySkinBase::DrawRect(HDC, const RECT&, const RECT&) {}
void CZySkinBase::TileRect(HDC, const RECT&) {}
void CZySkinBase::DrawGray(HDC, const RECT&, const RECT&) {}
void CZySkinBase::DrawMirrored(HDC, int, int, int, int) {}
// Zero in both directions stands for a skin without a size of its own; callers must allow for it
// before dividing or scaling by it.
SIZE CZySkinBase::GetSkinSize() { return SIZE{0, 0}; }
void CZySkinBase::DrawEx(HDC, int, int, int, int, int, bool, BYTE) {}
void CZySkinBase::DrawNineGrid(HDC, int, const RECT&, int, int, int, int, BYTE) {}
void CZySkinBase::DrawToGraphics(Gdiplus::Graphics*, const Gdiplus::Rect&, const Gdiplus::Rect&) {}
