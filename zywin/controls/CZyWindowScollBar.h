#pragma once
// The thin scroll bar of lists and scroll windows (tag "listscrollbar"). The owner
// places it along one edge in the owner's local coordinates (a vertical bar's top, a
// horizontal bar's left at 0), gives it a page and a total, and moves its content when
// the bar reports a new position (ZyMsgScrollChanged to its parent element). Only the
// thumb is drawn: a thick anti-aliased line in a half-transparent colour.
#include <windows.h>

#include "zywin/core/CZyWindow.h"

class CZyWindowScollBar : public CZyWindow {
public:
    enum { kMinThumb = 20, kThumbInset = 2 };
    enum { kDragNone = 0, kDragThumb = 1, kDragTrack = 2 };

    CZyWindowScollBar();

    bool IsClass(const char* tag) const override { return IsTag(tag, GetClassName()); }
    const char* GetClassName() const override { return "listscrollbar"; }
    HRESULT SetAttribute(const char* name, const char* value, BOOL loading) override;
    UINT HitTest(int x, int y, LPARAM extra) override;
    bool PaintRegion(HDC dc, HRGN region) override;
    BOOL HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

    // --- Own operations, in slot order ---------------------------------------------------
    // Stores page and total; the bar shows itself exactly when total > page.
    virtual void SetRange(int page, int total);
    virtual void ScrollByPixels(int pixels);
    virtual void ScrollByPixelsHorizontal(int pixels);
    virtual void ScrollByPixelsVertical(int pixels);
    virtual void UpdateThumb();
    virtual void UpdateThumbHorizontal();
    virtual void UpdateThumbVertical();
    // Thumb pixels -> position change, and position -> thumb pixel offset; both round
    // away from zero.
    virtual int PixelsToPos(int pixels);
    virtual int PosToPixels(int position);

    // A position from 0 to the maximum is taken and the thumb updated; others ignored.
    void SetPos(int position);
    int GetPos() const { return position_; }
    int GetMax() const { return maximum_; }
    int GetPage() const { return page_; }
    int GetTotal() const { return total_; }
    int GetThumbLength() const { return thumbLength_; }
    int GetDragMode() const { return dragMode_; }
    const RECT& GetThumbRect() const { return thumb_; }
    const RECT& GetHitRect() const { return hitRect_; }
    bool IsHorizontal() const { return horizontal_; }
    void SetHorizontal(bool horizontal) { horizontal_ = horizontal; }
    bool IsPermanentHide() const { return permanentHide_ != 0; }
    void SetPermanentHide(bool hide) { permanentHide_ = hide ? 1 : 0; }

private:
    void OnPlaced(const WINDOWPOS* pos);
    // One thumb step along the bar's axis (the thumb's and the bar's edges on it).
    void ScrollAlong(int pixels, LONG& thumbStart, LONG& thumbEnd, LONG barStart, LONG barEnd, LPARAM barParam);
    void OnLButtonDown(POINT point);
    void OnMouseMoveDrag(POINT point);
    void PaintThumb(HDC dc);
    // The parent element's answer to an element message; 0 without a parent.
    LRESULT SendToParent(UINT message, WPARAM wParam, LPARAM lParam);
    // Length along the bar: its width when horizontal, else its height.
    int Extent() const;

    int maximum_;
    int position_;
    int page_;
    int total_;
    int thumbLength_;
    int dragMode_;
    int rectangleBar_;
    int barWidth_;
    int barHeight_;
    POINT dragAnchor_;
    RECT hitRect_;
    RECT thumb_;
    int permanentHide_;
    bool horizontal_;
    DWORD colorBar_;
    DWORD colorBarHover_;
    DWORD colorBarBorder_;
};
