/*
 * Selects the bitmap on construction and, on destruction, puts the old one back before deleting
 * the context, which frees the bitmap for other use.
 */
#include "zywin/core/ZyMemDc.h"

ZyMemDc::ZyMemDc(HDC compatibleWith, HBITMAP bitmap)
    : dc_(CreateCompatibleDC(compatibleWith)), old_(nullptr), selected_(false) {
    if (!dc_ || !bitmap) return;
    old_ = SelectObject(dc_, bitmap);
    selected_ = old_ != nullptr && old_ != HGDI_ERROR;
}

ZyMemDc::~ZyMemDc() {
    if (!dc_) return;
    if (selected_) SelectObject(dc_, old_);
    DeleteDC(dc_);
}
