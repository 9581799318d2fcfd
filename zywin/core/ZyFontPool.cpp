/*
 * Hands out cached GDI fonts that differ from one default font only in weight, underline, italics
 * and size, and draws centred text with a correction for the YaHei face. Instance probes the
 * registry for a face and passes it to SetDefaultFont, which fills the LOGFONT that GetFont
 * derives its variants from, so a pool built directly needs SetDefaultFont before its first
 * GetFont. The pool owns the fonts in its map and its destructor deletes them, so callers must not
 * delete what GetFont returns.
 */
#include "zywin/core/ZyFontPool.h"

#include <cstdlib>
#include <cwchar>

#include "RegistryHelpers.h"
#include "zywin/core/DpiAwarenessMgr.h"
#include "zywin/core/DpiScaleRules.h"
#include "zywin/core/ZyPngPool.h"

namespace {

const wchar_t kSimSunChinese[] = L"宋体";
const wchar_t kYaHeiChinese[] = L"微软雅黑";
const wchar_t kYaHei[] = L"Microsoft YaHei";

// Registry value names of the fonts list, in the order they are tried, with the face
// each one stands for.
const struct {
    const wchar_t* valueName;
    const wchar_t* face;
} kFaceChoices[] = {
    {L"微软雅黑 (TrueType)", kYaHeiChinese},
    {L"Microsoft YaHei (TrueType)", kYaHei},
    {L"Microsoft YaHei (TrueType) & Microsoft YaHei UI (TrueType)", kYaHei},
    {L"Microsoft YaHei & Microsoft YaHei UI (TrueType)", kYaHei},
    {L"宋体 & 新宋体 (TrueType)", kSimSunChinese},
    {L"SimSun & NSimSun (TrueType)", L"SimSun"},
};

}  // namespace

ZyFontPool& ZyFontPool::Instance() {
    // Made once at first use and not deleted, so the destructor does not run for this pool at
    // exit.
    static ZyFontPool* instance = [] {
        ZyFontPool* pool = new ZyFontPool;
        pool->SetDefaultFont(ChooseFace(RegistryHasFont), pool->height_);
        return pool;
    }();
    return *instance;
}

ZyFontPool::ZyFontPool() : defaultLogFont_(), face_(kSimSunChinese), height_(-12) {
    // The PNG pool starts GDI+, which ZyGdiplusFont needs.
    ZyPngPool::Instance();
}

ZyFontPool::~ZyFontPool() {
    for (auto& entry : fonts_) DeleteObject(entry.second);
}

bool ZyFontPool::RegistryHasFont(const wchar_t* valueName) {
    CString value;
    return ReadRegString(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts", valueName,
                         value);
}

CString ZyFontPool::ChooseFace(const FaceProbe& probe) {
    for (const auto& choice : kFaceChoices) {
        if (probe(choice.valueName)) return CString(choice.face);
    }
    return CString(kSimSunChinese);
}

bool ZyFontPool::IsYaHei(const wchar_t* face) {
    return face && (std::wcscmp(face, kYaHeiChinese) == 0 || std::wcscmp(face, kYaHei) == 0);
}

bool ZyFontPool::IsYaHeiFace() const { return IsYaHei(face_); }

// Only the bits that change the font take part: a style word read from a skin may carry
// any value, and each distinct key would hold another GDI font for good.
DWORD ZyFontPool::CacheKey(WORD style, bool scaled) { return (style & kStyleBits) | (scaled ? 0x80000000u : 0u); }

LOGFONTW ZyFontPool::MakeLogFont(const LOGFONTW& base, WORD style, bool scaled, float factor) {
    LOGFONTW lf = base;
    lf.lfWeight = (style & 4) ? FW_BOLD : FW_NORMAL;
    lf.lfUnderline = (style & 2) ? TRUE : FALSE;
    lf.lfItalic = (style & 1) ? TRUE : FALSE;
    // The high byte is signed and the default height is negative, so a positive step enlarges:
    // 0x0204 on a base of -12 gives bold at -14, and 0xFE00 gives -10.
    const int step = static_cast<signed char>(style >> 8);
    lf.lfHeight = base.lfHeight - step;
    if (scaled) lf.lfHeight = DpiScaleRules::ScaleLength(lf.lfHeight, factor, true);
    return lf;
}

HFONT ZyFontPool::CreateDefaultFont() {
    LOGFONTW lf = {};
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
    lf.lfHeight = height_;
    std::wcsncpy(lf.lfFaceName, face_, LF_FACESIZE - 1);
    lf.lfFaceName[LF_FACESIZE - 1] = L'\0';
    lf.lfQuality = IsYaHeiFace() ? CLEARTYPE_QUALITY : ANTIALIASED_QUALITY;
    defaultLogFont_ = lf;
    return CreateFontIndirectW(&lf);
}

void ZyFontPool::SetDefaultFont(const CString& face, int height) {
    face_ = face.Left(LF_FACESIZE - 1);
    height_ = height;
    HFONT font = CreateDefaultFont();
    // On failure the earlier key 0 font stays in the map; on success the new one is stored before
    // the old one is deleted, so the map keeps no dead handle.
    if (!font) return;
    auto it = fonts_.find(0);
    HFONT old = it != fonts_.end() ? it->second : nullptr;
    fonts_[0] = font;
    if (old && old != font) DeleteObject(old);
}

HFONT ZyFontPool::GetFont(WORD style, bool scaled) {
    const DWORD key = CacheKey(style, scaled);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    const float factor = scaled ? DpiAwarenessMgr::Instance().GetScale() : 1.0f;
    const LOGFONTW lf = MakeLogFont(defaultLogFont_, style, scaled, factor);
    HFONT font = CreateFontIndirectW(&lf);
    // A failed creation is not cached, so the next call tries again.
    if (font) fonts_[key] = font;
    return font;
}

int ZyFontPool::GetHeightDelta(HFONT font, bool scaled) const {
    LOGFONTW lf = {};
    if (!font || !GetObjectW(font, sizeof(lf), &lf)) return 0;
    int height = defaultLogFont_.lfHeight;
    if (scaled) height = DpiScaleRules::ScaleLength(height, DpiAwarenessMgr::Instance().GetScale(), true);
    // With negative heights a larger font gives a positive result: -12 minus -14 is 2.
    return height - lf.lfHeight;
}

RECT ZyFontPool::CenterRect(const RECT& rect, bool yaHei, int delta, int defaultHeight) {
    RECT r = rect;
    if (!yaHei) return r;
    const int d = delta * 3;
    // With delta 2 and a default height of -12, d is 6: a rectangle from 0 to 20 moves to -9 to
    // 11, then its bottom goes down to 13 to reach the minimum of 22.
    r.top -= d + 3;
    r.bottom -= d + 3;
    const int minimum = d + std::abs(defaultHeight) + 4;
    if (r.bottom - r.top < minimum) r.bottom = r.top + minimum;
    return r;
}

void ZyFontPool::DrawTextCenter(HDC dc, const wchar_t* text, int length, const RECT& rect) const {
    const bool yaHei = IsYaHeiFace();
    const int delta = yaHei ? GetHeightDelta(static_cast<HFONT>(GetCurrentObject(dc, OBJ_FONT)), false) : 0;
    RECT r = CenterRect(rect, yaHei, delta, defaultLogFont_.lfHeight);
    // Without DT_VCENTER the text starts at the top of the rectangle, so the shift made in
    // CenterRect decides its vertical place.
    DrawTextW(dc, text, length, &r, DT_SINGLELINE | DT_CENTER);
}
