#pragma once
// Tag "slider": a horizontal track with a thumb for a position from 0 to 100. Pressing
// and dragging ask the container window before each change (code 11, refusable);
// releasing the button reports the position (code 12).
#include "CStringA.h"
#include "zywin/core/CZyWindow.h"

class ZySlider : public CZyWindow {
public:
    enum { kMaxPos = 100, kDefaultThumbWidth = 10 };
    enum : int { kMouseDragging = 1, kMouseOverThumb = 2 };

    ZySlider();
    bool IsClass(const char* tag) const override { return IsTag(tag, GetClassName()); }
    const char* GetClassName() const override { return "slider"; }
    HRESULT SetAttribute(const char* name, const char* value, BOOL loading) override;
    DWORD ModifyState(DWORD add, DWORD remove) override;
    BOOL HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

    int GetPos() const { return pos_; }
    const RECT& GetThumbRect() const { return thumb_; }
    int GetMouseFlags() const { return mouseFlags_; }

    void OnPaint(HDC dc);
    void OnLButtonDown(POINT point);
    void OnMouseMove(POINT point);
    int PosFromX(int x) const;
    void UpdateThumbRect();
    // Asks the container window; true when it refused the change.
    bool NotifyPosChanging(int newPos, int oldPos);
    void NotifyRelease(int pos);

private:
    HRESULT SetPos(const char* value);
    int ThumbWidth();
    // The thumb's left edge kept on the track.
    int ClampThumbLeft(int left) const;
    // Moves the thumb to `left` and asks for the position there; puts it back when
    // the container refuses.
    void TryMoveThumb(int left);
    LRESULT SendPosNotify(UINT code, int oldPos, int newPos);

    int pos_;
    int dragOffset_;
    int bgLeftMargin_;
    int bgRightMargin_;
    int bgTopMargin_;
    int bgBottomMargin_;
    CStringA skinBg_;
    CStringA skinThumb_;
    RECT thumb_;
    int mouseFlags_;
};
