#include "zywin/core/CZyNormalSkin.h"

#include <algorithm>
#include <string>

#include "zywin/core/ZyAttrTable.h"
#include "zywin/core/ZySkinPieces.h"
#include "zywin/core/ZySkinPool.h"

CZyNormalSkin::CZyNormalSkin()
    : loaded_(false), fileForNow_(false), greyMade_(false), src_(0), subWidth_(0), left_(0), top_(0), alpha_(255),
      marginLeft_(0), marginRight_(0), marginTop_(0), marginBottom_(0), middleTile_(0), flip_(0) {}

CString CZyNormalSkin::FromAnsi(const CStringA& text) {
    const int length = text.GetLength();
    if (length == 0) return CString();
    // This first call just measures. Because the length is passed explicitly, the count has no
    // terminator in it, and the wstring supplies its own.
    const int needed = MultiByteToWideChar(CP_THREAD_ACP, 0, text.GetString(), length, nullptr, 0);
    if (needed <= 0) return CString();
    std::wstring wide(static_cast<size_t>(needed), L'\0');
    MultiByteToWideChar(CP_THREAD_ACP, 0, text.GetString(), length, &wide[0], needed);
    return CString(wide.c_str());
}

int CZyNormalSkin::Load(const TiXmlElement* element) {
    CZyObject::Load(element);
    return 1;
}

// The clamp sits here so that it covers the attribute as well as an override set by a derived
// class: 300 becomes 255 and -5 becomes 0.
void CZyNormalSkin::SetAlpha(int alpha) { alpha_ = std::max(0, std::min(255, alpha)); }

HRESULT CZyNormalSkin::SetAttribute(const char* name, const char* value, BOOL loading) {
    using A = ZyAttrTable<CZyNormalSkin>;
    static const A::Entry kTable[] = {
        {"src", A::Decimal<&CZyNormalSkin::src_, 0>},
        {"file", A::Name<&CZyNormalSkin::file_, 0>},
        {"subwidth", A::NonNegative<&CZyNormalSkin::subWidth_, 0>},
        {"left", A::Decimal<&CZyNormalSkin::left_, 0>},
        {"top", A::Decimal<&CZyNormalSkin::top_, 0>},
        // Kept to 0-255: a constant alpha outside it would wrap around.
        {"alpha",
         [](CZyNormalSkin& self, const char* v, BOOL) -> HRESULT {
             self.SetAlpha(ParseDecimal(v));
             return 0;
         }},
        {"extern_alpha_key", A::Name<&CZyNormalSkin::externAlphaKey_, 0>},
        {"margin_left", A::Decimal<&CZyNormalSkin::marginLeft_, 0>},
        {"margin_right", A::Decimal<&CZyNormalSkin::marginRight_, 0>},
        {"margin_top", A::Decimal<&CZyNormalSkin::marginTop_, 0>},
        {"margin_bottom", A::Decimal<&CZyNormalSkin::marginBottom_, 0>},
        {"middle_tile", A::Decimal<&CZyNormalSkin::middleTile_, 0>},
        // Accepted for the documents that set it; it does not change the drawing.
        {"flip", A::Decimal<&CZyNormalSkin::flip_, 0>},
    };
    return A::Apply(kTable, *this, name, value, loading);
}

bool CZyNormalSkin::LoadBitmapOfType(const wchar_t* type) {
    ZySkinPool& pool = ZySkinPool::Instance();
    if (loaded_ && fileForNow_) {
        if (!pool.GetSkinFileBitmap(FromAnsi(file_), bitmap_, &fileForNow_)) return false;
        greyMade_ = false;  // the grey picture was of the resource
        return true;
    }
    // Settled: false tells the caller that nothing new was taken, so the PNG skin does not read
    // its alpha override again.
    if (loaded_) return false;
    // The pool's answer decides whether the next call tries again, yet this call reports true
    // either way, because an attempt was made.
    loaded_ = pool.GetSkinBitmap(static_cast<UINT>(src_), FromAnsi(file_), bitmap_, type, &fileForNow_);
    return true;
}

SIZE CZyNormalSkin::GetSkinSize() {
    return SIZE{subWidth_ ? subWidth_ : bitmap_.GetWidth(), bitmap_.GetHeight()};
}

void CZyNormalSkin::Draw(HDC dc, int left, int top, int right, int bottom, int state) {
    if (!loaded_) return;
    const int bw = bitmap_.GetWidth(), bh = bitmap_.GetHeight();
    const int fw = subWidth_ ? subWidth_ : bw;
    if (subWidth_) {
        // The division counts whole states: a bitmap 100 wide with subwidth 30 has 3, and the last
        // 10 pixels belong to none.
        const int index = ZySkinPieces::StripIndex(state, bw / subWidth_);
        AlphaBlendBitmap(dc, left, top, subWidth_, bh, bitmap_, index * subWidth_, 0, subWidth_, bh, Alpha());
        return;
    }
    const int W = right - left, H = bottom - top;
    // The values bind to the structure by position, so their order must match its declaration.
    // With a bitmap 120 wide and side margins of 10, the width on the last line is 100 for a bar
    // of 200, but 60 for a bar of 60.
    const ZyThreePiece p = {RECT{left, top, right, bottom}, left_, top_, marginLeft_, marginRight_, marginTop_,
                            marginBottom_, fw, bw, bh, middleTile_ != 0, H, H,
                            std::min(W, fw - marginLeft_ - marginRight_), std::min(H, bh - top_)};
    ZySkinPieces::BlendCells(dc, bitmap_, ZySkinPieces::ThreePieceCells(p), Alpha());
}

// The alpha given replaces the skin's own instead of being combined with it.
void CZyNormalSkin::AlphaBlendRect(HDC dc, const RECT& destination, const RECT& source, BYTE alpha) {
    if (!loaded_) return;
    AlphaBlendBitmap(dc, destination.left, destination.top, destination.right - destination.left,
                     destination.bottom - destination.top, bitmap_, source.left, source.top,
                     source.right - source.left, source.bottom - source.top, alpha);
}

void CZyNormalSkin::DrawRect(HDC dc, const RECT& destination, const RECT& source) {
    AlphaBlendRect(dc, destination, source, Alpha());
}

void CZyNormalSkin::TileRect(HDC dc, const RECT& rect) {
    if (!loaded_) return;
    const int w = bitmap_.GetWidth(), h = bitmap_.GetHeight();
    for (const POINT& at : ZySkinPieces::WholeTiles(rect, w, h))
        AlphaBlendBitmap(dc, at.x, at.y, w, h, bitmap_, 0, 0, w, h, Alpha());
}

void CZyNormalSkin::DrawGray(HDC dc, const RECT& destination, const RECT& source) {
    if (!loaded_) return;
    if (!greyMade_) {
        const int w = bitmap_.GetWidth(), h = bitmap_.GetHeight();
        // On failure nothing is drawn and the flag stays clear, so the next call tries again. The
        // copy covers the whole bitmap, which lets later calls pick other source rectangles from
        // it.
        if (!grey_.CreateDib(w, h)) return;
        grey_.CopyFrom(w, h, bitmap_, w, h);
        ZySkinPieces::MakeGrey(grey_);
        greyMade_ = true;
    }
    AlphaBlendBitmap(dc, destination.left, destination.top, destination.right - destination.left,
                     destination.bottom - destination.top, grey_, source.left, source.top,
                     source.right - source.left, source.bottom - source.top, Alpha());
}
