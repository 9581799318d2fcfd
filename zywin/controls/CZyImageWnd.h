#pragma once
// Tag "img": a skin drawn over the element, plainly with a state index, through a pie or
// rectangle clip at an opacity, or onto three points. Grouped images join their
// element group while they live.
#include "CString.h"
#include "CStringA.h"
#include "zywin/core/CZyWindow.h"
#include "zywin/core/ZyGdiplus.h"

class CZyImageWnd : public CZyWindow {
public:
    enum { kClipParamCount = 20 };
    enum { kClipPlain = 0, kClipPie = 1, kClipRect = 2, kClipPoints = 3 };

    CZyImageWnd();
    ~CZyImageWnd() override;

    bool IsClass(const char* tag) const override { return IsTag(tag, GetClassName()); }
    const char* GetClassName() const override { return "img"; }
    int Load(const TiXmlElement* element) override;
    HRESULT SetAttribute(const char* name, const char* value, BOOL loading) override;
    BOOL HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

    void OnPaint(HDC dc);
    LRESULT MeasureSize(WPARAM wParam, SIZE* size);
    // The clip parameters, at most 20, the rest 0.
    void ParseClipParam(int values[kClipParamCount]) const;
    void AddPieClip(Gdiplus::GraphicsPath* path, const int values[kClipParamCount]) const;
    void AddRectClip(Gdiplus::GraphicsPath* path, const int values[kClipParamCount]) const;

    const CStringA& GetGroup() const { return group_; }

protected:
    void PaintClipped(HDC dc, class CZySkinBase* skin);

    int sub_;
    CStringA skin_;
    CStringA icon_;
    CString caption_;
    int captionTop_;
    int iconTop_;
    CStringA group_;
    CStringA mask_;
    int clipType_;
    int alpha_;
    CString clipParam_;
    int usePosSize_;
};
