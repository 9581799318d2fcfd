#pragma once
// Skin "png": a PNG resource drawn whole, as a strip of state images, as a three-piece
// bar, as a nine-piece frame, tiled, mirrored, greyed, rotated or blended; at a DPI
// scale a pre-drawn variant image of that factor is preferred. A strip tells the PNG pool
// its state width, so that a variant drawn state by state is admitted; the variant is cut
// into as many states as the resource image has, each an equal share of its width.
// What could not be had for a reason of the moment (the variant's file could not be
// opened or read, a bitmap the system did not give) is asked for again at later drawings
// that need it, as failures of the moment are (ZyRetryMemo), and drawn once it is had.
#include <windows.h>

#include <map>
#include <memory>
#include <string>

#include "zywin/core/CZyBitmap.h"
#include "zywin/core/CZySkinBase.h"
#include "zywin/core/ZyRetryMemo.h"

class CZyPngSkin : public CZySkinBase {
public:
    CZyPngSkin();
    ~CZyPngSkin() override;

    bool IsClass(const char* tag) const override { return IsTag(tag, GetClassName()); }
    const char* GetClassName() const override { return "png"; }
    int Load(const TiXmlElement* element) override;
    HRESULT SetAttribute(const char* name, const char* value, BOOL loading) override;

    void DrawBlended(HDC dc, int left, int top, int right, int bottom, int state, int stretch) override;
    void Draw(HDC dc, int left, int top, int right, int bottom, int state) override;
    void DrawToGraphicsWithAttributes(Gdiplus::Graphics* graphics, const Gdiplus::Rect& destination,
                                      const Gdiplus::Rect& source, Gdiplus::ImageAttributes* attributes) override;
    void DrawPoints(HDC dc, const POINT points[3], const RECT& source) override;
    void AlphaBlendRect(HDC dc, const RECT& destination, const RECT& source, BYTE alpha) override;
    void DrawRect(HDC dc, const RECT& destination, const RECT& source) override;
    void TileRect(HDC dc, const RECT& rect) override;
    void DrawGray(HDC dc, const RECT& destination, const RECT& source) override;
    void DrawMirrored(HDC dc, int left, int top, int right, int bottom) override;
    SIZE GetSkinSize() override;
    bool IsSingleState() override { return subWidth_ == 0; }
    bool EnsureLoaded() override;
    void DrawEx(HDC dc, int left, int top, int right, int bottom, int state, bool dpiScaled, BYTE alpha) override;
    void DrawNineGrid(HDC dc, int state, const RECT& destination, int marginLeft, int marginTop, int marginRight,
                      int marginBottom, BYTE alpha) override;
    void DrawToGraphics(Gdiplus::Graphics* graphics, const Gdiplus::Rect& destination,
                        const Gdiplus::Rect& source) override;

    // For rotating-image controls: the source drawn into the destination turned by
    // `angle` degrees about the destination's centre.
    void DrawRotated(HDC dc, const RECT& destination, const RECT& source, float angle);
    // The same, also scaled by `scale` in both directions about that centre.
    void DrawRotatedScaled(HDC dc, const RECT& destination, const RECT& source, float angle, float scale);

    // The GDI+ path of DrawEx ("highquality"): bilinear cells from the frame, cached crops.
    void DrawScaled(HDC dc, int left, int top, int right, int bottom, int state, bool dpiScaled, BYTE alpha);

private:
    bool HasImage() const { return loaded_ && image_ != nullptr; }
    // The states of the strip as the resource image holds them (1 when it is none).
    int States() const;
    // Takes the variant from the pool; RetryVariant again while it failed for now.
    void AskVariant();
    void RetryVariant();
    // The flip type the drawing slots turn the image by ("flip" forces the mirror).
    int DrawFlipType() const;
    // "wantimgwidth" / image width, or 1.
    float WantedScale() const;
    void DrawSourceRect(Gdiplus::Graphics& graphics, const Gdiplus::Rect& destination, const Gdiplus::Rect& source,
                        Gdiplus::ImageAttributes* attributes = nullptr);
    Gdiplus::Image* CroppedFrame(Gdiplus::Image* source, int x, int y, int width, int height);

    // What a prepared bitmap is made from: the image (normal or DPI variant), the scale,
    // the frame width of a strip scaled frame by frame, the turn of the image while it was
    // made, and whether it was made at natural size.
    struct PreparedKey {
        Gdiplus::Image* source;
        float factor;
        int frameWidth;
        int flipType;
        bool natural;
        bool operator<(const PreparedKey& other) const;
        // The key among the failures of the moment.
        std::wstring Text() const;
    };
    // The bitmap of the key, made at its first use and then reused unchanged; one the
    // system did not give is a failure of the moment, one of a size no bitmap has is not
    // made again.
    const CZyBitmap& Prepared(Gdiplus::Image* source, float factor, int frameWidth, int flipType, bool natural);
    struct PreparedBitmap {
        CZyBitmap bitmap;
        bool refused = false;  // no bitmap has its size: not tried again
    };

    int src_;
    int subWidth_;
    int left_, top_;
    int marginLeft_, marginRight_, marginTop_, marginBottom_;
    int flip_;
    int flipType_;
    int middleTile_;
    int wantImgWidth_;
    int highQuality_;

    bool loaded_;
    Gdiplus::Image* image_;     // owned by the PNG pool
    Gdiplus::Image* dpiImage_;  // owned by the PNG pool
    double dpiFactor_;
    bool dpiForNow_;  // no variant for a reason of the moment: asked again at the next use
    // One prepared bitmap per way of drawing the skin: elements drawing it scaled and
    // unscaled, or through different operations, each see the picture they asked for.
    std::map<PreparedKey, std::unique_ptr<PreparedBitmap>> prepared_;
    // The prepared bitmaps the system did not give for now.
    ZyRetryMemo failures_;
    CZyBitmap grey_;
    bool greyMade_;
    std::map<std::string, Gdiplus::Bitmap*> crops_;
};
