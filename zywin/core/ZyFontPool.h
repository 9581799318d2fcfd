#pragma once
// Every element's GDI font: one UI face for the process, one default height, and each
// variant made once, keyed by the 16-bit style word (bit 0 italic, bit 1 underline,
// bit 2 bold, high byte a signed size step) and whether it is DPI-scaled.
#include <windows.h>

#include <functional>
#include <unordered_map>

#include "CString.h"

class ZyFontPool {
public:
    // Tells whether the fonts list of the registry has a value of this name.
    using FaceProbe = std::function<bool(const wchar_t* valueName)>;

    static ZyFontPool& Instance();
    virtual ~ZyFontPool();

    // Stores the face and height and makes the default font (key 0).
    void SetDefaultFont(const CString& face, int height);
    HFONT CreateDefaultFont();
    // The cached font of the style, made at first use; the pool keeps it.
    HFONT GetFont(WORD style, bool scaled);

    bool IsYaHeiFace() const;
    // The default height (scaled when asked) minus the font's height.
    int GetHeightDelta(HFONT font, bool scaled) const;
    // One centred line; for the YaHei face the rectangle is lifted to centre its glyphs.
    void DrawTextCenter(HDC dc, const wchar_t* text, int length, const RECT& rect) const;

    const CString& GetFace() const { return face_; }
    int GetHeight() const { return height_; }
    const LOGFONTW& GetDefaultLogFont() const { return defaultLogFont_; }
    // Fonts the pool holds (each one GDI object).
    size_t FontCount() const { return fonts_.size(); }

    // The rules, free of state.
    static CString ChooseFace(const FaceProbe& probe);
    static bool IsYaHei(const wchar_t* face);
    // The key of a style: its italic, underline and bold bits and its size step.
    static DWORD CacheKey(WORD style, bool scaled);
    static const WORD kStyleBits = 0xFF07;
    static LOGFONTW MakeLogFont(const LOGFONTW& base, WORD style, bool scaled, float factor);
    // The rectangle DrawTextCenter draws into; `delta` is GetHeightDelta of the
    // selected font, `defaultHeight` the default font's height.
    static RECT CenterRect(const RECT& rect, bool yaHei, int delta, int defaultHeight);
    // The registry probe used by Instance.
    static bool RegistryHasFont(const wchar_t* valueName);

    // A pool of its own, for tests (Instance() is the process's pool).
    ZyFontPool();

private:
    ZyFontPool(const ZyFontPool&) = delete;
    ZyFontPool& operator=(const ZyFontPool&) = delete;

    LOGFONTW defaultLogFont_;
    std::unordered_map<DWORD, HFONT> fonts_;
    CString face_;
    int height_;
};
