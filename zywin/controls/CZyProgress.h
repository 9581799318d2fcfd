#pragma once
// Tag "progress": a value between a minimum and a maximum as a partly filled track,
// from two skins or drawn plainly, optionally with its percentage printed over it
// (twice: once over the track, once clipped to the bar in the background colour), or
// as a moving chunk that advances one step per paint.
#include "CString.h"
#include "CStringA.h"
#include "zywin/core/CZyWindow.h"

class CZyProgress : public CZyWindow {
public:
    enum { kMarqueeStep = 10, kMarqueeRamp = 30, kPlainInset = 2 };

    CZyProgress();
    bool IsClass(const char* tag) const override { return IsTag(tag, GetClassName()); }
    const char* GetClassName() const override { return "progress"; }
    int Load(const TiXmlElement* element) override;
    HRESULT SetAttribute(const char* name, const char* value, BOOL loading) override;
    BOOL HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

    virtual void OnPaint(HDC dc);
    // Orders minimum and maximum and clamps the value (all stored); 0 for an empty range.
    double Fraction();

    // "N%" of the fraction (truncated) followed by the suffix.
    static CString PercentText(double fraction, const CString& suffix);

    UINT GetMin() const { return min_; }
    UINT GetMax() const { return max_; }
    UINT GetValue() const { return value_; }
    const RECT& GetChunkRect() const { return chunk_; }

protected:
    // The paint steps with what the extended bar changes: the text after the
    // percentage and the bar insets.
    struct BarInsets {
        int skinned;  // horizontal inset of the skinned bar
        int plainX;
        int plainY;
    };
    void Paint(HDC dc, const CString& suffix, const BarInsets& insets);
    // The skinned bar inset for this element: "skinposx", at most half the width.
    int SkinnedInset() const;

private:
    void AdvanceMarquee();
    // The filled part; in marquee mode the chunk.
    RECT PaintBar(HDC dc, double fraction, const BarInsets& insets);
    void PaintClippedPercent(HDC dc, const RECT& clip, const CString& text);

    int marqueeStartX_;
    UINT min_;
    UINT max_;
    UINT value_;
    int skinPosX_;
    int showPercent_;
    int firstMarqueePaint_;
    int marquee_;
    RECT chunk_;
    CStringA bgSkin_;
    CStringA posSkin_;
};
