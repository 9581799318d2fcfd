/*
 * Paints and measures an element through a reference-counted drawable. The view holds one
 * reference from attaching until replacement or destruction. Painting hands the drawable the
 * element's rectangle and state; measuring starts from the base result and lets layout sizes or
 * the natural size override it.
 */
#include "zywin/controls/ZyDrawableView.h"

#include <algorithm>
#include <cstring>

ZyDrawableView::~ZyDrawableView() { SetDrawable(nullptr); }

CZyWindow* ZyDrawableView::NewIfTag(const char* tag) {
    return tag && std::strcmp(tag, "drawableview") == 0 ? new ZyDrawableView : nullptr;
}

void ZyDrawableView::SetDrawable(IZyDrawable* drawable) {
    if (drawable == drawable_) return;
    // The new reference is taken before the old one is released, and the member is switched in
    // between, so a release never leaves it dangling.
    if (drawable) drawable->AddRef();
    IZyDrawable* old = drawable_;
    drawable_ = drawable;
    if (old) old->Release();
}

bool ZyDrawableView::NeedsStateRedraw() {
    if (drawable_ && drawable_->GetStateCount() > 1) return true;
    return CZyWindow::NeedsStateRedraw();
}

BOOL ZyDrawableView::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
    case WM_PAINT:
        if (drawable_ && wParam) drawable_->Draw(reinterpret_cast<HDC>(wParam), rect_, state_);
        return Handled(result, 0);
    case kMsgMeasure:
        return Handled(result, MeasureSize(wParam, reinterpret_cast<SIZE*>(lParam)));
    }
    return CZyWindow::HandleMessage(window, message, wParam, lParam, result);
}

LRESULT ZyDrawableView::MeasureSize(WPARAM wParam, SIZE* size) {
    if (!size) return 0;
    const LRESULT measured = CZyWindow::MeasureSize(wParam, size);
    if (posCount_ == 4) return measured;
    // Both unset: the base measure stands as it is.
    if (layout_.width == -1 && layout_.minHeight == -1) return measured;
    const SIZE natural = drawable_ ? drawable_->GetNaturalSize() : SIZE{size->cx, size->cy};
    // A fixed width wins, -1 takes the drawable's width, and other negative values keep the base
    // measure.
    if (layout_.width >= 0) size->cx = layout_.width;
    else if (layout_.width == -1 && drawable_) size->cx = natural.cx;
    if (layout_.height >= 0) size->cy = layout_.height;
    else if (layout_.height == -1 && drawable_) size->cy = natural.cy;
    // The minimum is applied last, so it wins over a smaller maximum.
    size->cx = std::max<LONG>(layout_.minWidth, std::min<LONG>(size->cx, layout_.maxWidth));
    size->cy = std::max<LONG>(layout_.minHeight, std::min<LONG>(size->cy, layout_.maxHeight));
    return measured;
}
