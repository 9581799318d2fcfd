#pragma once
// Base of every element of a skinned window. An element has no window of its own: it
// is a rectangle in its host ("container") window's client area with a style name, a
// state word and a text, identified by a registry handle. Its behaviour is driven by
// element messages (window-message numbers reused) through one virtual handler:
//
//   BOOL CZyFoo::HandleMessage(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam,
//                              LRESULT& result) {
//       switch (msg) {
//       case WM_PAINT: PaintFoo(reinterpret_cast<HDC>(wParam)); return Handled(result, 0);
//       }
//       return CZyBase::HandleMessage(wnd, msg, wParam, lParam, result);
//   }
//
// Elements never keep pointers to each other: they keep handles and look them up in
// ZyWindowRegistry at each use; styles are likewise looked up by name at each use.
#include <windows.h>

#include "CString.h"
#include "CStringA.h"
#include "zywin/core/CZyObject.h"
#include "zywin/core/IZyWindow.h"
#include "zywin/core/ZyLayoutParam.h"
#include "zywin/core/ZyPosItem.h"
#include "zywin/core/ZyTextDcState.h"

class CZyContainerWnd;
class ZyStyle;

class CZyWindow : public CZyObject, public ZyWin::IZyWindow {
public:
    // State bits.
    enum : DWORD {
        kStateHover = 0x1,
        kStatePushed = 0x2,
        kStateChecked = 0x4,
        kStateHidden = 0x8,
        kStateDisabled = 0x10,
    };
    // Size-mode bits: how width and height were given.
    enum : DWORD {
        kSizeFixedWidth = 0x1,
        kSizeAutoWidth = 0x2,
        kSizeFullWidth = 0x4,
        kSizeFixedHeight = 0x10,
        kSizeAutoHeight = 0x20,
        kSizeFullHeight = 0x40,
        kSizeNotFloat = 0x100,
        kSizeFloat = 0x200,
    };
    // "notify" bits.
    enum { kNotifyHover = 1, kNotifyLeave = 2 };
    // WINDOWPOS flag of callers that give the exact rectangle to take.
    enum : UINT { kPosExactRect = 0x200 };
    // Element message used for measuring.
    enum : UINT { kMsgMeasure = WM_NCCALCSIZE };

    CZyWindow();
    ~CZyWindow() override;
    CZyWindow(const CZyWindow&) = delete;
    CZyWindow& operator=(const CZyWindow&) = delete;

    // --- Virtual operations, in slot order after those of CZyObject -----------------
    int Load(const TiXmlElement* element) override;
    HRESULT SetAttribute(const char* name, const char* value, BOOL loading) override;
    virtual CString GetTipText();
    virtual int GetHeadAcceptLButtonDownMsg();
    // WM_MOVE, WM_SHOWWINDOW and WM_WINDOWPOSCHANGED of the host window.
    virtual void OnHostWindowMessage(UINT message, WPARAM wParam, LPARAM lParam);
    virtual void UpdateCursor();
    // state = (state | add) & ~remove; returns the old state.
    virtual DWORD ModifyState(DWORD add, DWORD remove);
    virtual void SetContainerHwnd(HWND window);
    // Own handle when (x, y) lies in the rectangle (right and bottom exclusive), else 0.
    virtual UINT HitTest(int x, int y, LPARAM extra);
    // Whether a hover or push change changes the picture.
    virtual bool NeedsStateRedraw();
    virtual bool IsContainer();
    // Background and WM_PAINT when the rectangle meets the region (or no region).
    virtual bool PaintRegion(HDC dc, HRGN region);
    virtual void PaintBackground(HDC dc);
    virtual LRESULT Reserved1() { return 0; }
    virtual LRESULT Reserved2() { return 0; }
    // The element message handler; stores the result, sets the handled flag for what
    // it handles, returns TRUE.
    virtual BOOL HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

    // --- ZyWin::IZyWindow ---------------------------------------------------------------
    // Asks the parent container to place this element again.
    void RequestRelayout() override;
    int ScaleByDpi(int length) override;
    int UnscaleByDpi(int length) override;

    // --- Element messages -----------------------------------------------------------
    // Clears the handled flag, runs the handler and returns the result it stored.
    LRESULT SendElementMessage(UINT message, WPARAM wParam, LPARAM lParam);
    bool IsHandled() const { return handled_ != 0; }

    // --- Tree, state and text ---------------------------------------------------------
    UINT GetHandle() const { return handle_; }
    UINT GetParentHandle() const { return parentHandle_; }
    // Stores the parent and takes over its DPI-scaled flag.
    void SetParentHandle(UINT handle);
    HWND GetContainerHwnd() const { return containerWnd_; }
    int GetId() const { return id_; }
    DWORD GetState() const { return state_; }
    DWORD GetSizeMode() const { return sizeMode_; }
    const CString& GetText() const { return text_; }
    // Replaces the text; with a measured side the element is measured again and the
    // parent hears of "text".
    int SetInnerText(const CString& text);
    const CString& GetHref() const { return href_; }
    int IsTransparent() const { return transparent_; }
    const CStringA& GetStyleName() const { return class_; }
    // The element's style; the default style when its name is unknown. Never null.
    ZyStyle* GetStyle() const;
    void GetRect(RECT* out) const;
    const RECT& Rect() const { return rect_; }
    void SetRect(const RECT& rect) { rect_ = rect; }
    int GetNotify() const { return notify_; }
    const ZyWin::ZyLayoutParam& GetLayoutParam() const { return layout_; }
    COLORREF GetTextColorAttr() const { return textColor_; }
    int GetTextAlpha() const { return textAlpha_; }
    UINT GetTextMode() const { return textMode_; }

    void SetVisible(bool show);
    bool IsVisible(bool withAncestors) const;
    bool IsDisabled(bool withAncestors) const;
    bool IsDpiScaled() const;
    void SetDpiScaled(bool scaled) { dpiScaled_ = scaled ? 1 : 0; }

    // With a font code, its pool font; else the style's; else (not forced) the font
    // last handed out; else the default font. Remembered as the element's font.
    HFONT GetFont(bool force);

    // --- Positions (pos items) ----------------------------------------------------------
    int ParsePos(const char* text, BOOL loading);
    int GetPosCount() const { return posCount_; }
    const ZyPosItem& GetPosItem(int index) const { return pos_[index & 3]; }
    // Measures into `size` (element message kMsgMeasure); wParam 1: size holds the
    // available size.
    LRESULT MeasureSize(WPARAM wParam, SIZE* size);
    void OnWindowPosChanged(const WINDOWPOS* pos);

    // --- Painting -----------------------------------------------------------------------
    COLORREF GetBackgroundColor() const;
    void PrepareTextDc(HDC dc, ZyTextDcState* state);
    void RestoreTextDc(HDC dc, const ZyTextDcState& state);
    void PaintText(HDC dc);
    // The YaHei face's line adjustment of a text rectangle: `delta` is the selected
    // font's height delta, `height` the default font's height (absolute).
    static void AdjustTextRectForFace(RECT* rect, UINT textMode, bool autoFix, int delta, int height);

    // --- Notifications ------------------------------------------------------------------
    // Redraw request for a part of the element: 0 when it or an ancestor is hidden or
    // the window is gone, 1 without a container window, else the window's answer.
    LRESULT NotifyRedrawRect(const RECT& rect);
    // Redraw request for the whole element, without the visibility tests.
    LRESULT NotifyRedraw();
    void NotifyParentAttributeChanged(const char* name);

protected:
    // Marks the message handled with its result; returns TRUE for the handler to return.
    BOOL Handled(LRESULT& result, LRESULT value);
    void OnShowWindow(bool show);
    void OnMouseMove(POINT point);
    void OnMouseLeave();
    // The parent element when it is a container, else null.
    CZyContainerWnd* ParentContainer() const;

    UINT handle_;
    UINT parentHandle_;
    HWND containerWnd_;
    int id_;
    RECT rect_;
    DWORD sizeMode_;
    CString text_;
    int fixedWidth_;
    int fixedHeight_;
    DWORD state_;
    CString href_;
    int transparent_;
    CString tip_;
    CStringA class_;
    COLORREF bgColor_;
    COLORREF textColor_;
    HFONT font_;
    WORD fontCode_;
    UINT textMode_;
    int textAlpha_;
    int headAcceptLButton_;
    int posCount_;
    ZyPosItem pos_[4];
    int forceUpdateStyle_;
    int autoFixTextRect_;
    int border_;
    int dpiScaled_;
    int correctDrawBg_;
    ZyWin::ZyLayoutParam layout_;
    int handled_;
    int notify_;

private:
    // "width" or "height" at load: "full", a fixed length (> 0) or measured; returns the
    // size-mode bit and sets the right or bottom edge (0 unless fixed).
    static DWORD ReadSide(const char* text, DWORD fullBit, DWORD fixedBit, DWORD autoBit, int* fixed, LONG* edge);
    // The font of the element's text measuring: own or nearest ancestor's, hover font
    // while hovered, else the default font.
    HFONT MeasureFont();
    SIZE MeasureText(WPARAM wParam, const SIZE& available);
    void SendHoverNotify(int kind);
    // The skin state index of the background.
    int BackgroundStateIndex() const;
    void DrawTextGdiplus(HDC dc, const ZyStyle& style, const RECT& rect);
};
