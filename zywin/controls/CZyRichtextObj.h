#pragma once
// Rich text 2 text run ("text"): text in the style named by "class", split at layout
// into fragments, one per line it covers; "adjust" moves them down.
#include <memory>
#include <vector>

#include "CStringA.h"
#include "zywin/controls/CZyRichTextSubTextObj.h"
#include "zywin/controls/CZyRichtextObjBase.h"

class CZyRichtextObj : public CZyRichtextObjBase {
public:
    const char* GetClassName() const override { return "text"; }
    IZyRichtextObj* HitTest(float x, float y) override;
    ZyStyle* GetStyle() override;
    DWORD GetState() override { return state_; }
    bool ChangesOnHover() override;
    void GetBounds(RECT* out) override;
    HRESULT SetAttribute(const char* name, const char* value, BOOL loading) override;
    void Paint(HDC dc, HRGN region) override;
    void Layout(HDC dc, RichPointF* pen, const RECT& bounds) override;
    void SetText(const CString& text) override;

    const std::vector<std::unique_ptr<CZyRichTextSubTextObj>>& Fragments() const { return fragments_; }
    const CStringA& GetStyleName() const { return styleName_; }

private:
    // Places as many of the `count` characters as fit on the pen's line (at least one,
    // moving to the next line when none fit); returns how many, with their box.
    int FitOnLine(IRichTextGraphics* graphics, const wchar_t* text, int count, RichPointF* pen, const RECT& bounds,
                  int lineHeight, RichRectF* box);
    void AddFragment(const wchar_t* text, int count, RichRectF box);

    CStringA styleName_;
    int adjust_ = 0;
    std::vector<std::unique_ptr<CZyRichTextSubTextObj>> fragments_;
};
