#pragma once
// Base of the file skins "skinpng" and "skinjpg": an image file below the program's
// directory (or, when it is missing, a resource) held as the skin's own 32-bit bitmap
// and drawn at a constant alpha as a strip, a three-piece bar or tiles.
#include <windows.h>

#include "CString.h"
#include "CStringA.h"
#include "zywin/core/CZyBitmap.h"
#include "zywin/core/CZySkinBase.h"

class CZyNormalSkin : public CZySkinBase {
public:
    CZyNormalSkin();

    int Load(const TiXmlElement* element) override;
    HRESULT SetAttribute(const char* name, const char* value, BOOL loading) override;

    void Draw(HDC dc, int left, int top, int right, int bottom, int state) override;
    void AlphaBlendRect(HDC dc, const RECT& destination, const RECT& source, BYTE alpha) override;
    void DrawRect(HDC dc, const RECT& destination, const RECT& source) override;
    void TileRect(HDC dc, const RECT& rect) override;
    void DrawGray(HDC dc, const RECT& destination, const RECT& source) override;
    SIZE GetSkinSize() override;
    bool IsSingleState() override { return subWidth_ == 0; }

    int GetAlpha() const { return alpha_; }

protected:
    // Takes the bitmap unless loaded (a failed load is tried again at the next call);
    // true when a load was attempted or a new bitmap taken. While the file gave none for
    // a reason of the moment (the resource standing in), each call asks the pool for it
    // again (which asks the file as failures of the moment are, ZyRetryMemo) and takes its
    // bitmap once it can be had.
    bool LoadBitmapOfType(const wchar_t* type);
    const CStringA& GetExternAlphaKey() const { return externAlphaKey_; }
    void SetAlpha(int alpha);
    // Narrow attribute text ("file", "extern_alpha_key") in the thread's ANSI code page.
    static CString FromAnsi(const CStringA& text);

private:
    BYTE Alpha() const { return static_cast<BYTE>(alpha_); }

    bool loaded_;
    bool fileForNow_;  // the file failed for now: asked again at the next load
    CZyBitmap bitmap_;
    CZyBitmap grey_;
    bool greyMade_;
    int src_;
    CStringA file_;
    int subWidth_;
    int left_, top_;
    int alpha_;
    CStringA externAlphaKey_;
    int marginLeft_, marginRight_, marginTop_, marginBottom_;
    int middleTile_;
    int flip_;
};
