/*
 * Paints a skin over the element in one of three ways picked by the clip type: onto three points,
 * plainly by sub-image index, or through a GDI+ clip path. The point and clip ways read their
 * geometry from one comma-separated string, parsed anew at each paint and counted from the
 * element's top-left corner. Loading adds the element to a registry group and destruction takes it
 * out, both by the group name. Measuring starts from the base size and may replace it with the
 * skin's.
 */
#include "zywin/controls/CZyImageWnd.h"

#include <cwchar>
#include <cwctype>

#include "zywin/controls/ZyControlPaint.h"
#include "zywin/core/CZySkinBase.h"
#include "zywin/core/ZyAttrTable.h"
#include "zywin/core/ZyWindowRegistry.h"

CZyImageWnd::CZyImageWnd()
    : sub_(-1), captionTop_(-1), iconTop_(-1), clipType_(kClipPlain), alpha_(-1), usePosSize_(0) {}

CZyImageWnd::~CZyImageWnd() {
    // Load gave the registry this pointer, so the entry has to go before the object does.
    if (!group_.IsEmpty()) ZyWindowRegistry::Instance().RemoveFromGroup(this, group_.GetString());
}

int CZyImageWnd::Load(const TiXmlElement* element) {
    if (!CZyWindow::Load(element)) return 0;
    // A failed base load has returned by now, so such an element does not join its group here.
    if (!group_.IsEmpty()) ZyWindowRegistry::Instance().AddToGroup(this, group_.GetString());
    return 1;
}

HRESULT CZyImageWnd::SetAttribute(const char* name, const char* value, BOOL loading) {
    HRESULT hr = CZyWindow::SetAttribute(name, value, loading);
    if (hr >= 0) return hr;
    using A = ZyAttrTable<CZyImageWnd>;
    static const A::Entry kTable[] = {
        {"skin", A::Name<&CZyImageWnd::skin_, 0>},
        {"ico", A::Name<&CZyImageWnd::icon_, 0>},
        {"ico_top", A::Decimal<&CZyImageWnd::iconTop_, 1>},
        {"caption", A::Text<&CZyImageWnd::caption_, 0>},
        {"caption_top", A::Decimal<&CZyImageWnd::captionTop_, 1>},
        {"group", A::Name<&CZyImageWnd::group_, 1>},
        {"mask", A::Name<&CZyImageWnd::mask_, 0>},
        {"sub", A::Decimal<&CZyImageWnd::sub_, 1>},
        {"cliptype", A::Decimal<&CZyImageWnd::clipType_, 1>},
        {"clipparam", A::Text<&CZyImageWnd::clipParam_, 1>},
        {"alpha", A::Decimal<&CZyImageWnd::alpha_, 1>},
        {"use_pos_size", A::Decimal<&CZyImageWnd::usePosSize_, 1>},
    };
    return A::Apply(kTable, *this, name, value, loading);
}

BOOL CZyImageWnd::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
    case WM_PAINT:
        // The element message carries the target DC in wParam; there is no BeginPaint.
        OnPaint(reinterpret_cast<HDC>(wParam));
        return Handled(result, 0);
    case kMsgMeasure:
        return Handled(result, MeasureSize(wParam, reinterpret_cast<SIZE*>(lParam)));
    }
    return CZyWindow::HandleMessage(window, message, wParam, lParam, result);
}

void CZyImageWnd::OnPaint(HDC dc) {
    CZySkinBase* skin = ZyControlPaint::LookupSkin(skin_);
    if (!skin || !dc) return;
    if (clipType_ == kClipPoints) {
        int p[kClipParamCount];
        ParseClipParam(p);
        // The first six values are three x, y pairs; a pair left out is 0, 0 and falls on the
        // top-left corner.
        const POINT points[3] = {{rect_.left + p[0], rect_.top + p[1]},
                                 {rect_.left + p[2], rect_.top + p[3]},
                                 {rect_.left + p[4], rect_.top + p[5]}};
        const RECT source = {0, 0, rect_.right - rect_.left, rect_.bottom - rect_.top};
        skin->DrawPoints(dc, points, source);
    } else if (clipType_ <= kClipPlain) {
        // Negative clip types come here too. The opacity passed is a fixed 255; alpha_ counts only
        // in PaintClipped.
        skin->DrawEx(dc, rect_.left, rect_.top, rect_.right, rect_.bottom, sub_, IsDpiScaled(), 255);
    } else {
        PaintClipped(dc, skin);
    }
}

void CZyImageWnd::PaintClipped(HDC dc, CZySkinBase* skin) {
    int p[kClipParamCount];
    ParseClipParam(p);
    // An unknown clip type leaves the path empty: nothing shows through it.
    Gdiplus::GraphicsPath path;
    if (clipType_ == kClipPie) AddPieClip(&path, p);
    else if (clipType_ == kClipRect) AddRectClip(&path, p);

    Gdiplus::Graphics graphics(dc);
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
    graphics.SetClip(&path);
    Gdiplus::ImageAttributes attributes;
    Gdiplus::ImageAttributes* used = nullptr;
    // The default -1 leaves the attributes null. From 0 up the value is a percentage: 50
    // multiplies the alpha channel by 0.5 and keeps the colours.
    if (alpha_ >= 0) {
        Gdiplus::ColorMatrix matrix = {{{1, 0, 0, 0, 0}, {0, 1, 0, 0, 0}, {0, 0, 1, 0, 0}, {0, 0, 0, 1, 0}, {0, 0, 0, 0, 1}}};
        matrix.m[3][3] = static_cast<Gdiplus::REAL>(alpha_) / 100.0f;
        attributes.SetColorMatrix(&matrix);
        used = &attributes;
    }
    const INT width = rect_.right - rect_.left, height = rect_.bottom - rect_.top;
    skin->DrawToGraphicsWithAttributes(&graphics, Gdiplus::Rect(rect_.left, rect_.top, width, height),
                                       Gdiplus::Rect(0, 0, width, height), used);
}

void CZyImageWnd::ParseClipParam(int values[kClipParamCount]) const {
    for (int i = 0; i < kClipParamCount; ++i) values[i] = 0;
    const wchar_t* p = clipParam_.GetString();
    int count = 0;
    while (*p && count < kClipParamCount) {
        // Commas are skipped one by one, so an empty field takes no slot: "10,,20" gives 10, 20
        // and then zeros.
        if (*p == L',') {
            ++p;
            continue;
        }
        const wchar_t* end = std::wcschr(p, L',');
        const CString piece(p, end ? static_cast<int>(end - p) : static_cast<int>(std::wcslen(p)));
        values[count++] = CZyObject::ParseDecimal(CStringA(piece).GetString());
        // Stops on the comma, which the next pass skips, or on the terminator, which ends the
        // loop.
        p = end ? end : p + std::wcslen(p);
    }
}

void CZyImageWnd::AddPieClip(Gdiplus::GraphicsPath* path, const int values[kClipParamCount]) const {
    // The values are x, y, width, height, start angle and sweep, in degrees clockwise from the x
    // axis: 0,0,40,40,270,90 lets the upper right quarter of a 40 by 40 ellipse show.
    path->AddPie(static_cast<INT>(rect_.left + values[0]), static_cast<INT>(rect_.top + values[1]), values[2], values[3],
                 static_cast<Gdiplus::REAL>(values[4]), static_cast<Gdiplus::REAL>(values[5]));
    path->CloseFigure();
}

void CZyImageWnd::AddRectClip(Gdiplus::GraphicsPath* path, const int values[kClipParamCount]) const {
    path->AddRectangle(Gdiplus::Rect(rect_.left + values[0], rect_.top + values[1], values[2], values[3]));
    path->CloseFigure();
}

LRESULT CZyImageWnd::MeasureSize(WPARAM wParam, SIZE* size) {
    const LRESULT result = CZyWindow::MeasureSize(wParam, size);
    CZySkinBase* skin = ZyControlPaint::LookupSkin(skin_);
    // The base has already filled in its size; it stands when use_pos_size is set or the skin is
    // not found.
    if (usePosSize_ || !skin || !size) return result;
    const SIZE own = skin->GetSkinSize();
    // Each dimension is replaced on its own, so a skin reporting 0 for one keeps the base value
    // there.
    if (own.cx) size->cx = ScaleByDpi(own.cx);
    if (own.cy) size->cy = ScaleByDpi(own.cy);
    return result;
}
