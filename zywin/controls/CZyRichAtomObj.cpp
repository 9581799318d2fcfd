/*
 * Answers questions about an object from its own rectangle, its parent (style, state, hover
 * behaviour) or its container (window, line height, redraw, layout). A missing parent or container
 * gives a fallback instead of a call, so a detached object can still be queried. CreateGraphics
 * picks the drawing class from the style and state found this way.
 */
#include "zywin/controls/CZyRichAtomObj.h"

#include "zywin/controls/CRichTextGdiGraphics.h"
#include "zywin/controls/CRichTextGdiPlusGraphics.h"
#include "zywin/core/ZyStyle.h"
#include "zywin/core/ZyStylePool.h"

void CZyRichAtomObj::GetRect(RichRectF* out) {
    if (out) *out = rect_;
}

HWND CZyRichAtomObj::GetContainerWnd() { return container_ ? container_->GetContainerWnd() : nullptr; }

void CZyRichAtomObj::RedrawSelf() { RedrawRect(rect_); }

void CZyRichAtomObj::RedrawRect(const RichRectF& rect) {
    if (container_) container_->RedrawRect(rect);
}

IZyRichtextObj* CZyRichAtomObj::HitTest(float x, float y) { return rect_.Contains(x, y) ? this : nullptr; }

ZyStyle* CZyRichAtomObj::GetStyle() {
    return parent_ ? parent_->GetStyle() : ZyStylePool::Instance().GetStyle("");
}

DWORD CZyRichAtomObj::GetState() { return parent_ ? parent_->GetState() : 0; }

int CZyRichAtomObj::GetLineHeight() { return container_ ? container_->GetLineHeight() : 0; }

bool CZyRichAtomObj::ChangesOnHover() { return parent_ ? parent_->ChangesOnHover() : false; }

bool CZyRichAtomObj::MeetsRegion(HRGN region) {
    if (!region) return false;
    // GetBounds converts the same float rectangle with Truncated, so the two integer results need
    // not match.
    const RECT rect = rect_.Ceiled();
    return RectInRegion(region, &rect) != FALSE;
}

void CZyRichAtomObj::GetBounds(RECT* out) {
    if (out) *out = rect_.Truncated();
}

void CZyRichAtomObj::RequestLayout() {
    if (container_) container_->RequestLayout();
}

IRichTextGraphics* CZyRichAtomObj::CreateGraphics(HDC dc) {
    ZyStyle* style = GetStyle();
    const DWORD state = GetState();
    // Needs a non-null style. The caller owns the result and hands it back to DeleteGraphics.
    if (style->gdiplus) return new CRichTextGdiPlusGraphics(dc, dpiScaled_, *style, state);
    return new CRichTextGdiGraphics(dc, dpiScaled_, *style, state);
}

void CZyRichAtomObj::DeleteGraphics(IRichTextGraphics* graphics) { delete graphics; }

// Refusing every name lets a derived class call the base first and then try its own names.
HRESULT CZyRichAtomObj::SetAttribute(const char*, const char*, BOOL) { return E_FAIL; }
