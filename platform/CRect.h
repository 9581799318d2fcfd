/*
 * Extends RECT with tests, movement, resizing and set operations, the four edges being its only
 * state. The inflate and deflate overloads end in the four-value InflateRect, the offset overloads
 * in the two-value OffsetRect, and the arithmetic and comparison operators call the named methods.
 * Edges are not put in order automatically, so a rectangle with swapped edges counts as empty
 * until NormalizeRect is called.
 */
#pragma once
// A RECT with the usual geometry: right and bottom are exclusive, so an empty rectangle
// has no width or no height.
#include <windows.h>

#include "CPoint.h"
#include "CSize.h"

class CRect : public RECT {
public:
    CRect() { SetRectEmpty(); }
    CRect(int l, int t, int r, int b) { SetRect(l, t, r, b); }
    CRect(const RECT& r) { CopyRect(&r); }
    // A null pointer is accepted here and gives the empty rectangle, whereas CopyRect needs a real
    // one.
    CRect(const RECT* r) { if (r) CopyRect(r); else SetRectEmpty(); }
    CRect(POINT topLeft, SIZE size) { SetRect(topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy); }
    CRect(POINT topLeft, POINT bottomRight) { SetRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y); }

    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return CSize(Width(), Height()); }
    CPoint TopLeft() const { return CPoint(left, top); }
    CPoint BottomRight() const { return CPoint(right, bottom); }
    // Integer division drops the half: edges 0 and 5 give 2.
    CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }

    // Swapped edges count as empty too. {5, 5, 5, 9} is empty but not null, since IsRectNull wants
    // four zeros.
    bool IsRectEmpty() const { return right <= left || bottom <= top; }
    bool IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    // In {0, 0, 10, 10} the point (0, 0) is inside and (10, 5) is outside, so rectangles that
    // share an edge share no point.
    bool PtInRect(POINT p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    bool EqualRect(const RECT* r) const {
        return r && left == r->left && top == r->top && right == r->right && bottom == r->bottom;
    }

    void SetRect(int l, int t, int r, int b) { left = l; top = t; right = r; bottom = b; }
    void SetRectEmpty() { SetRect(0, 0, 0, 0); }
    void CopyRect(const RECT* r) { SetRect(r->left, r->top, r->right, r->bottom); }

    void InflateRect(int dx, int dy) { InflateRect(dx, dy, dx, dy); }
    void InflateRect(SIZE s) { InflateRect(s.cx, s.cy); }
    // The fields of r are amounts for the four sides, not a position.
    void InflateRect(const RECT* r) { InflateRect(r->left, r->top, r->right, r->bottom); }
    // Positive amounts move each side outwards and negative ones inwards, which the deflating
    // methods rely on. {10, 10, 20, 20} inflated by 2 and 3 becomes {8, 7, 22, 23}.
    void InflateRect(int l, int t, int r, int b) { left -= l; top -= t; right += r; bottom += b; }
    void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
    void DeflateRect(SIZE s) { InflateRect(-s.cx, -s.cy); }
    void DeflateRect(const RECT* r) { InflateRect(-r->left, -r->top, -r->right, -r->bottom); }
    void DeflateRect(int l, int t, int r, int b) { InflateRect(-l, -t, -r, -b); }

    void OffsetRect(int dx, int dy) { left += dx; right += dx; top += dy; bottom += dy; }
    void OffsetRect(POINT p) { OffsetRect(p.x, p.y); }
    void OffsetRect(SIZE s) { OffsetRect(s.cx, s.cy); }
    // The right edge is set first because Width still needs the old left. With edges 10 and 30,
    // moving to 50 sets right to 70 and then left to 50.
    void MoveToX(int x) { right = x + Width(); left = x; }
    void MoveToY(int y) { bottom = y + Height(); top = y; }
    void MoveToXY(int x, int y) { MoveToX(x); MoveToY(y); }
    void MoveToXY(POINT p) { MoveToXY(p.x, p.y); }
    void NormalizeRect() {
        if (left > right) { LONG t = left; left = right; right = t; }
        if (top > bottom) { LONG t = top; top = bottom; bottom = t; }
    }

    // Both return false and leave an empty rectangle when the result has no area.
    bool IntersectRect(const RECT* a, const RECT* b) {
        // The arguments are computed before any edge is written, so an operand may be this
        // rectangle, as in operator&=. {0, 0, 10, 10} and {5, 5, 20, 20} give {5, 5, 10, 10};
        // operands that do not overlap give touching or crossed edges, which the next test
        // catches.
        SetRect(Max(a->left, b->left), Max(a->top, b->top), Min(a->right, b->right), Min(a->bottom, b->bottom));
        if (IsRectEmpty()) { SetRectEmpty(); return false; }
        return true;
    }
    // An empty operand does not take part in the union.
    bool UnionRect(const RECT* a, const RECT* b) {
        // The copies let an operand be this rectangle and turn a null pointer into an empty one.
        // The union is the bounding box, gap included: {0, 0, 10, 10} and {20, 20, 30, 30} give
        // {0, 0, 30, 30}.
        CRect ra(a), rb(b);
        if (ra.IsRectEmpty()) *this = rb;
        else if (rb.IsRectEmpty()) *this = ra;
        else SetRect(Min(a->left, b->left), Min(a->top, b->top), Max(a->right, b->right), Max(a->bottom, b->bottom));
        if (IsRectEmpty()) { SetRectEmpty(); return false; }
        return true;
    }

    bool operator==(const RECT& r) const { return EqualRect(&r); }
    bool operator!=(const RECT& r) const { return !EqualRect(&r); }
    void operator+=(POINT p) { OffsetRect(p); }
    void operator+=(SIZE s) { OffsetRect(s); }
    void operator-=(POINT p) { OffsetRect(-p.x, -p.y); }
    void operator-=(SIZE s) { OffsetRect(-s.cx, -s.cy); }
    void operator&=(const RECT& r) { IntersectRect(this, &r); }
    void operator|=(const RECT& r) { UnionRect(this, &r); }
    CRect operator+(POINT p) const { CRect r(*this); r.OffsetRect(p); return r; }
    CRect operator-(POINT p) const { CRect r(*this); r.OffsetRect(-p.x, -p.y); return r; }
    CRect operator&(const RECT& o) const { CRect r; r.IntersectRect(this, &o); return r; }
    CRect operator|(const RECT& o) const { CRect r; r.UnionRect(this, &o); return r; }

private:
    static LONG Min(LONG a, LONG b) { return a < b ? a : b; }
    static LONG Max(LONG a, LONG b) { return a > b ? a : b; }
};
