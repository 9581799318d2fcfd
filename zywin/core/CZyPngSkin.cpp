/*
 * Draws a pooled PNG as strip states, stretched bars and frames, tiles, or turned and grey
 * pictures. EnsureLoaded borrows the image, and drawing does nothing before it succeeds. The
 * state-based GDI methods blend from bitmaps that Prepared converts once and keeps, while
 * DrawScaled and the rectangle methods give the image, or a kept crop, to GDI+. Where a turn
 * applies, the shared image itself is turned during the call, so sizes must be read and bitmaps
 * prepared after that. DPI-scaled drawing may use a separate variant image.
 */
#include "zywin/core/CZyPngSkin.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

#include "Log.h"
#include "zywin/core/DpiAwarenessMgr.h"
#include "zywin/core/DpiScaleRules.h"
#include "zywin/core/ZyAttrTable.h"
#include "zywin/core/ZyGdiplus.h"
#include "zywin/core/ZyMemDc.h"
#include "zywin/core/ZyPngPool.h"
#include "zywin/core/ZySkinPieces.h"

namespace {

// The value of GDI+'s RotateNoneFlipX: left and right change places and the size stays the same.
const int kMirror = 4;

// Turns a pooled image by a GDI+ rotate/flip type for one drawing call and back, so
// the other skins sharing the image never see it turned.
class ScopedRotateFlip {
public:
    // GDI+ numbers its turns 0 to 7. A value outside that range, such as 9 from an attribute,
    // counts as 0 and leaves the image alone.
    ScopedRotateFlip(Gdiplus::Image* image, int type)
        : image_(image), type_(type >= 1 && type <= 7 ? type : 0) {
        if (image_ && type_) image_->RotateFlip(static_cast<Gdiplus::RotateFlipType>(type_));
    }
    ~ScopedRotateFlip() {
        // 90 and 270 undo each other; the other types undo themselves.
        const int inverse = type_ == 1 ? 3 : type_ == 3 ? 1 : type_;
        if (image_ && inverse) image_->RotateFlip(static_cast<Gdiplus::RotateFlipType>(inverse));
    }
    ScopedRotateFlip(const ScopedRotateFlip&) = delete;
    ScopedRotateFlip& operator=(const ScopedRotateFlip&) = delete;

private:
    Gdiplus::Image* image_;
    int type_;
};

// Restores the device context's stretch mode when it goes.
class ScopedStretchMode {
public:
    ScopedStretchMode(HDC dc, int mode) : dc_(dc), old_(SetStretchBltMode(dc, mode)) {}
    ~ScopedStretchMode() {
        // SetStretchBltMode returns 0 when it fails, and then there is no earlier mode to put
        // back.
        if (old_) SetStretchBltMode(dc_, old_);
    }
    ScopedStretchMode(const ScopedStretchMode&) = delete;
    ScopedStretchMode& operator=(const ScopedStretchMode&) = delete;

private:
    HDC dc_;
    int old_;
};

Gdiplus::Rect ToRect(const RECT& r) { return Gdiplus::Rect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

int Width(Gdiplus::Image* image) { return image ? static_cast<int>(image->GetWidth()) : 0; }
int Height(Gdiplus::Image* image) { return image ? static_cast<int>(image->GetHeight()) : 0; }

// Where the share `k` of `count` equal shares of `width` begins (k = count: the end).
int ShareEdge(int width, int k, int count) {
    // Neighbouring shares use the same edge, so they neither overlap nor leave a gap: a width of
    // 100 in 3 shares has edges 0, 33, 66 and 100, and the last share gets the spare pixel. The
    // product is computed in 64 bits so that it cannot overflow, and a count of 0 is taken as 1.
    return static_cast<int>(static_cast<long long>(width) * k / (count > 0 ? count : 1));
}

}  // namespace

CZyPngSkin::CZyPngSkin()
    : src_(0), subWidth_(0), left_(0), top_(0), marginLeft_(0), marginRight_(0), marginTop_(0), marginBottom_(0),
      flip_(0), flipType_(0), middleTile_(0), wantImgWidth_(0), highQuality_(0), loaded_(false), image_(nullptr),
      dpiImage_(nullptr), dpiFactor_(1.0), dpiForNow_(false), greyMade_(false) {}

CZyPngSkin::~CZyPngSkin() {
    // The crops were made by this skin and are its own to delete; the images taken from the pool
    // are left alone.
    for (auto& crop : crops_) delete crop.second;
}

int CZyPngSkin::Load(const TiXmlElement* element) {
    CZyObject::Load(element);
    // Told at the load, so that the skins of one document are all known before any of
    // their images' variants is judged.
    ZyPngPool::Instance().AddStateWidth(static_cast<UINT>(src_), subWidth_);
    return 1;
}

HRESULT CZyPngSkin::SetAttribute(const char* name, const char* value, BOOL loading) {
    using A = ZyAttrTable<CZyPngSkin>;
    static const A::Entry kTable[] = {
        {"src", A::Decimal<&CZyPngSkin::src_, 0>},
        {"subwidth", A::NonNegative<&CZyPngSkin::subWidth_, 0>},
        {"left", A::Decimal<&CZyPngSkin::left_, 0>},
        {"top", A::Decimal<&CZyPngSkin::top_, 0>},
        {"margin_left", A::Decimal<&CZyPngSkin::marginLeft_, 0>},
        {"margin_right", A::Decimal<&CZyPngSkin::marginRight_, 0>},
        {"margin_top", A::Decimal<&CZyPngSkin::marginTop_, 0>},
        {"margin_bottom", A::Decimal<&CZyPngSkin::marginBottom_, 0>},
        {"flip", A::Decimal<&CZyPngSkin::flip_, 0>},
        {"fliptype", A::Decimal<&CZyPngSkin::flipType_, 0>},
        {"middle_tile", A::Decimal<&CZyPngSkin::middleTile_, 0>},
        {"wantimgwidth", A::Decimal<&CZyPngSkin::wantImgWidth_, 0>},
        {"highquality", A::Decimal<&CZyPngSkin::highQuality_, 0>},
    };
    return A::Apply(kTable, *this, name, value, loading);
}

bool CZyPngSkin::EnsureLoaded() {
    if (loaded_) return true;
    ZyPngPool& pool = ZyPngPool::Instance();
    Gdiplus::Image* image = pool.GetPng(static_cast<UINT>(src_));
    // Bytes that do not decode give an image object of no size: no image.
    if (!image || image->GetWidth() == 0 || image->GetHeight() == 0) return false;
    image_ = image;
    // The variant is optional: having none does not make the load fail, and drawing then works
    // from the original image.
    AskVariant();
    loaded_ = true;
    return true;
}

void CZyPngSkin::AskVariant() {
    double factor = 1.0;
    bool forNow = false;
    dpiImage_ = ZyPngPool::Instance().GetDpiPng(static_cast<UINT>(src_), &factor, &forNow);
    // The factor goes back to 1 when there is no variant, so a value from an earlier answer cannot
    // linger. The retry flag likewise counts just while no variant is held.
    dpiFactor_ = dpiImage_ ? factor : 1.0;
    dpiForNow_ = !dpiImage_ && forNow;
}

// Once per drawing that would use the variant: the file is asked for again (the pool
// logs nothing more while it stays as it was), and the variant drawn from this drawing on.
void CZyPngSkin::RetryVariant() {
    if (loaded_ && dpiForNow_) AskVariant();
}

int CZyPngSkin::States() const {
    const int width = Width(image_);
    // The result is at least 1, which lets callers divide by it. An image 120 wide with subwidth
    // 40 has 3 states; one narrower than its subwidth counts as a single state.
    return subWidth_ > 0 && width >= subWidth_ ? width / subWidth_ : 1;
}

// A nonzero flip wins over fliptype, so the two are not combined.
int CZyPngSkin::DrawFlipType() const { return flip_ ? kMirror : flipType_; }

float CZyPngSkin::WantedScale() const {
    const int w = Width(image_);
    // An image 100 wide with wantimgwidth 50 gives 0.5, and that rate is applied to the height
    // too. The width is read as the image stands, so after a quarter turn it is the former height.
    return wantImgWidth_ && w ? static_cast<float>(wantImgWidth_) / static_cast<float>(w) : 1.0f;
}

SIZE CZyPngSkin::GetSkinSize() {
    if (!image_) return SIZE{0, 0};
    return SIZE{subWidth_ ? subWidth_ : Width(image_), Height(image_)};
}

void CZyPngSkin::Draw(HDC dc, int left, int top, int right, int bottom, int state) {
    if (!HasImage()) return;
    // This must come before Prepared and the size reads below, because the bitmap is copied from
    // the image as it is turned now. The flip type is also part of the cache key, which keeps
    // copies of different turns apart.
    ScopedRotateFlip turn(image_, DrawFlipType());
    const CZyBitmap& prepared = Prepared(image_, 1.0f, 0, DrawFlipType(), true);
    const int iw = Width(image_), ih = Height(image_);
    const int fw = subWidth_ ? subWidth_ : iw;
    if (subWidth_) {
        const int index = ZySkinPieces::StripIndex(state, iw / subWidth_);
        AlphaBlendBitmap(dc, left, top, fw, ih, prepared, index * subWidth_, 0, fw, ih, 255);
        return;
    }
    const int W = right - left, H = bottom - top;
    // Aggregate initialisation goes by position, so the order here has to follow the structure.
    // The width on the last line is 80 for an image 100 wide, margins of 10 and a bar of 300; for
    // a bar of 60 it is 40.
    ZyThreePiece p = {RECT{left, top, right, bottom}, left_, top_, marginLeft_, marginRight_, marginTop_,
                      marginBottom_, fw, iw, ih, middleTile_ != 0, std::min(H, ih), std::min(H, ih),
                      std::min(fw, W) - marginLeft_ - marginRight_, H};
    ZySkinPieces::BlendCells(dc, prepared, ZySkinPieces::ThreePieceCells(p), 255);
}

void CZyPngSkin::DrawBlended(HDC dc, int left, int top, int right, int bottom, int state, int stretch) {
    if (!HasImage()) return;
    ScopedRotateFlip turn(image_, DrawFlipType());
    const float x = WantedScale();
    const CZyBitmap& prepared = Prepared(image_, x, 0, DrawFlipType(), false);
    // The subwidth is not multiplied by the rate: it counts pixels of the scaled picture. An image
    // 400 wide with wantimgwidth 200 and subwidth 50 therefore has 4 states, not 8.
    const int fw = subWidth_ ? subWidth_ : static_cast<int>(Width(image_) * x);
    const int ih = static_cast<int>(Height(image_) * x);
    const int W = right - left, H = bottom - top;
    if (subWidth_) {
        const int index = ZySkinPieces::StripIndex(state, prepared.GetWidth() / subWidth_);
        // Mode 1 stretches the state over the whole rectangle. With other values it keeps its size
        // and right and bottom are not used.
        if (stretch == 1) AlphaBlendBitmap(dc, left, top, W, H, prepared, index * subWidth_, 0, fw, ih, 255);
        else AlphaBlendBitmap(dc, left, top, fw, ih, prepared, index * subWidth_, 0, fw, ih, 255);
        return;
    }
    // A stretched middle of full height stays between the caps: running it on past the
    // rectangle's right edge would paint over the neighbour.
    ZyThreePiece p = {RECT{left, top, right, bottom}, left_, top_, marginLeft_, marginRight_, marginTop_,
                      marginBottom_, fw, prepared.GetWidth(), ih, middleTile_ != 0, std::min(H, ih),
                      stretch == 1 ? H : std::min(H, ih), std::min(fw, W) - marginLeft_ - marginRight_, H};
    ZySkinPieces::BlendCells(dc, prepared, ZySkinPieces::ThreePieceCells(p), 255);
}

// The margins come from the caller and the skin's own margin attributes are not consulted. The
// flip and the wanted width still apply.
void CZyPngSkin::DrawNineGrid(HDC dc, int state, const RECT& destination, int marginLeft, int marginTop,
                              int marginRight, int marginBottom, BYTE alpha) {
    if (!HasImage()) return;
    ScopedRotateFlip turn(image_, DrawFlipType());
    const float x = WantedScale();
    const int fw = subWidth_ ? subWidth_ : static_cast<int>(Width(image_) * x);
    const int fh = static_cast<int>(Height(image_) * x);
    const CZyBitmap& prepared = Prepared(image_, x, 0, DrawFlipType(), false);
    int index = 0;
    if (subWidth_) {
        const int n = prepared.GetWidth() / subWidth_;
        // The count is 0 when the prepared bitmap is narrower than one state. The index then stays
        // 0 and StripIndex is not asked to choose among no states.
        if (n) index = ZySkinPieces::StripIndex(state, n);
    }
    const RECT source = {index * subWidth_, 0, index * subWidth_ + fw, fh};
    AlphaBlendNineGrid(dc, destination, prepared, source, marginLeft, marginTop, marginRight, marginBottom, alpha);
}

void CZyPngSkin::DrawEx(HDC dc, int left, int top, int right, int bottom, int state, bool dpiScaled, BYTE alpha) {
    // The highquality attribute picks the GDI+ route. The rest of this method is the GDI route,
    // which blends from a prepared bitmap.
    if (highQuality_) {
        DrawScaled(dc, left, top, right, bottom, state, dpiScaled, alpha);
        return;
    }
    if (!HasImage()) return;
    if (dpiScaled) RetryVariant();
    // HALFTONE averages source pixels when a cell shrinks instead of dropping some. The caller's
    // mode returns when this object goes out of scope.
    ScopedStretchMode halftone(dc, HALFTONE);
    float f = dpiScaled ? DpiAwarenessMgr::Instance().GetScale() : 1.0f;
    // The states of the strip; a strip scaled is scaled state by state.
    const int n = States();
    int h = subWidth_;
    Gdiplus::Image* source = image_;
    // The variant is taken here just when its factor equals the screen scale exactly. At a scale
    // of 1.5 a variant of 1.5 needs no further scaling, so the factor becomes 1; a variant of 2 is
    // passed over and the original is scaled by 1.5.
    if (dpiScaled && dpiImage_ && f != 1.0f && static_cast<float>(dpiFactor_) == f) {
        // The variant at its own size, as it is.
        source = dpiImage_;
        h = 0;
        f = 1.0f;
    }
    // Flip type 0 matches the image as it stands, because neither this route nor DrawScaled turns
    // it.
    const CZyBitmap& prepared = Prepared(source, f, h, 0, false);
    // Here -1 means the first state; other values go through StripIndex.
    const int index = state == -1 ? 0 : ZySkinPieces::StripIndex(state, n);
    // Each state its own share of the picture, [index, index + 1) n-ths of its width: of a
    // variant drawn state by state (n states of one width) exactly its state, of a variant
    // of the whole image's size at the rate the nearest whole pixels.
    const int shareStart = ShareEdge(prepared.GetWidth(), index, n);
    const int shareEnd = ShareEdge(prepared.GetWidth(), index + 1, n);
    auto scaled = [&](int v) { return DpiScaleRules::ScaleLength(v, f, dpiScaled); };
    const int L = scaled(marginLeft_), R = scaled(marginRight_), T = scaled(marginTop_), B = scaled(marginBottom_);
    const int sx = scaled(left_), sy = scaled(top_);
    const int x0 = sx + shareStart, D = prepared.GetHeight();
    const int W = right - left, H = bottom - top;

    std::vector<ZySkinCell> cells;
    // The left column: corners keep their size and the piece between them stretches in height
    // alone. Bottom pieces are measured up from the picture's lower edge, so the top offset does
    // not move them. Without a left margin the column is left out and the middle starts at the
    // left edge.
    if (L) {
        if (T) cells.push_back({left, top, L, T, x0, sy, L, T});
        if (B) cells.push_back({left, bottom - B, L, B, x0, D - B, L, B});
        cells.push_back({left, top + T, L, H - B - T, x0, sy + T, L, D - sy - T - B});
    }
    if (R) {
        // The right cap is measured back from the end of this state's share, so the left offset
        // does not shift it.
        const int xr = shareEnd - R;
        if (T) cells.push_back({right - R, top, R, T, xr, sy, R, T});
        if (B) cells.push_back({right - R, bottom - B, R, B, xr, D - B, R, B});
        cells.push_back({right - R, top + T, R, H - B - T, xr, sy + T, R, D - sy - T - B});
    }
    // The middle takes what the caps leave on both sides. For a share of 50 to 100, no offset and
    // caps of 8, 34 source pixels are stretched over 184 in a target 200 wide.
    const int m = shareEnd - x0 - R - L, w = W - L - R;
    if (T) cells.push_back({left + L, top, w, T, x0 + L, sy, m, T});
    if (B) cells.push_back({left + L, bottom - B, w, B, x0 + L, D - B, m, B});
    cells.push_back({left + L, top + T, w, H - B - T, x0 + L, sy + T, m, D - sy - T - B});
    ZySkinPieces::BlendCells(dc, prepared, cells, alpha);
}

bool CZyPngSkin::PreparedKey::operator<(const PreparedKey& other) const {
    // Comparing unrelated pointers with a plain < has no specified order; std::less gives the
    // total order a map needs. The remaining fields are compared in turn so that two keys count as
    // equal just when all five match.
    if (source != other.source) return std::less<Gdiplus::Image*>()(source, other.source);
    if (factor != other.factor) return factor < other.factor;
    if (frameWidth != other.frameWidth) return frameWidth < other.frameWidth;
    if (flipType != other.flipType) return flipType < other.flipType;
    return natural < other.natural;
}

// The text holds the same five fields as the comparison, so a failure noted for one scale or turn
// does not hold back the others.
std::wstring CZyPngSkin::PreparedKey::Text() const {
    LogStream text;
    text << static_cast<const void*>(source) << L" " << factor << L" " << frameWidth << L" " << flipType << L" "
         << natural;
    return text.Text();
}

const CZyBitmap& CZyPngSkin::Prepared(Gdiplus::Image* source, float factor, int frameWidth, int flipType,
                                      bool natural) {
    const PreparedKey key{source, factor, frameWidth, flipType, natural};
    // The bitmap lives in its own heap object, so the reference returned stays valid while further
    // entries are added. It may refer to an empty bitmap when creation failed.
    std::unique_ptr<PreparedBitmap>& entry = prepared_[key];
    if (!entry) entry.reset(new PreparedBitmap);
    CZyBitmap& bitmap = entry->bitmap;
    // Three cases end here: the bitmap exists, its size was refused for good, or an earlier
    // failure may not be tried again yet.
    if (!bitmap.IsNull() || entry->refused || !failures_.MayAsk(key.Text())) return bitmap;
    // Made at the first use. A bitmap of a size no bitmap has (a layout's own scale past
    // the largest bitmap) is logged once and the skin draws nothing that way, not tried
    // again at every paint; the pools' limits keep the DPI scale within it. One the
    // system did not give (no memory, the GDI quota) is a failure of the moment.
    const bool made =
        natural ? bitmap.CreateFromImage(source) : bitmap.CreateFromImageScaled(factor, source, frameWidth);
    entry->refused = !made && bitmap.SizeRefused();
    // Success and final refusal both settle the matter, so the record of passing failures is
    // cleared.
    if (made || entry->refused) failures_.Forget(key.Text());
    if (made) return bitmap;
    LogStream line;
    line << L"image png resource " << src_ << (entry->refused ? L" not drawn" : L" not drawn for now")
         << L": no bitmap of its " << Width(source) << L" x " << Height(source) << L" pixels at " << factor;
    if (entry->refused) LOG_WARNING << line.Text();
    else failures_.Failed(key.Text(), line.Text());
    return bitmap;
}

Gdiplus::Image* CZyPngSkin::CroppedFrame(Gdiplus::Image* source, int x, int y, int width, int height) {
    char key[96];
    // The address keeps crops of the original and of the variant apart, while position and size
    // separate the states. The longest text is 20 characters for the address and 12 for each of
    // the four numbers, 68 in all, which fits the buffer.
    std::snprintf(key, sizeof(key), "%lld_%d_%d_%d_%d",
                  static_cast<long long>(reinterpret_cast<INT_PTR>(source)), x, y, width, height);
    auto it = crops_.find(key);
    if (it != crops_.end()) return it->second;
    std::unique_ptr<Gdiplus::Bitmap> crop(new Gdiplus::Bitmap(width, height, PixelFormat32bppARGB));
    // A failed crop is freed by the unique_ptr and not stored, so the next drawing tries again.
    if (crop->GetLastStatus() != Gdiplus::Ok) return nullptr;
    {
        // The inner block ends the Graphics, and with it the drawing into the crop, before the
        // crop is handed out as a source.
        Gdiplus::Graphics graphics(crop.get());
        graphics.SetInterpolationMode(Gdiplus::InterpolationModeBilinear);
        graphics.DrawImage(source, Gdiplus::Rect(0, 0, width, height), x, y, width, height, Gdiplus::UnitPixel);
    }
    Gdiplus::Bitmap* kept = crop.release();
    // From here the map owns the crop and the destructor deletes it; callers must not.
    crops_[key] = kept;
    return kept;
}

void CZyPngSkin::DrawScaled(HDC dc, int left, int top, int right, int bottom, int state, bool dpiScaled,
                            BYTE alpha) {
    if (!HasImage() || alpha == 0) return;
    if (dpiScaled) RetryVariant();
    const float s = dpiScaled ? DpiAwarenessMgr::Instance().GetScale() : 1.0f;
    Gdiplus::Image* source = image_;
    float g = 1.0f;
    // Unlike the GDI route, this one accepts a variant of another factor, because source and
    // target lengths have separate rates. As plain products, a margin of 8 with a variant of 1.5
    // on a screen of 2 reads 12 pixels and paints 16.
    if (dpiScaled && dpiImage_ && s != 1.0f) {
        source = dpiImage_;
        g = static_cast<float>(dpiFactor_);
    }
    // The strip's states, each its own share of the source (the variant's too).
    const int n = States();
    const int index = ZySkinPieces::StripIndex(state, n);
    const int share = ShareEdge(Width(source), index, n);
    int fw = ShareEdge(Width(source), index + 1, n) - share;
    // Lengths at the rates (the variant's, the screen's), counted as listed.
    auto at = [](int v, float rate) { return DpiScaleRules::ScaleLength(v, rate, true); };
    int x0 = share + at(left_, g);
    int y0 = at(top_, g);
    int D = Height(source) - y0;
    // Offsets at or past the lower edge leave no rows to draw, and a share narrower than a pixel
    // leaves no columns.
    if (fw <= 0 || D <= 0) return;
    const int sL = at(marginLeft_, g), sR = at(marginRight_, g);
    const int sT = at(marginTop_, g), sB = at(marginBottom_, g);
    const int dL = at(marginLeft_, s), dR = at(marginRight_, s);
    const int dT = at(marginTop_, s), dB = at(marginBottom_, s);
    if (n > 1) {
        // Smooth scaling also samples pixels just outside the source rectangle, which in a strip
        // belong to the neighbouring state. A separate image of one state has no such neighbours.
        Gdiplus::Image* crop = CroppedFrame(source, x0, y0, fw, D);
        if (!crop) return;
        source = crop;
        // The crop begins at the old offsets, so positions within it count from zero.
        x0 = y0 = 0;
    }

    Gdiplus::Graphics graphics(dc);
    graphics.SetPageUnit(Gdiplus::UnitPixel);
    graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBilinear);
    std::unique_ptr<Gdiplus::ImageAttributes> attributes;
    // The matrix multiplies the alpha channel alone: 51 gives 0.2, so an opaque pixel is painted
    // at a fifth of its strength. At 255 the attributes stay null and no colour step is needed.
    if (alpha < 255) {
        Gdiplus::ColorMatrix matrix = {{{1, 0, 0, 0, 0}, {0, 1, 0, 0, 0}, {0, 0, 1, 0, 0},
                                        {0, 0, 0, alpha / 255.0f, 0}, {0, 0, 0, 0, 1}}};
        attributes.reset(new Gdiplus::ImageAttributes);
        attributes->SetColorMatrix(&matrix);
    }
    const int W = right - left, H = bottom - top;
    // Caps are used along an axis just when they leave at least one pixel between them. Two caps
    // of 16 fit a width of 33 but not 32; at 32 the axis is stretched as a whole.
    const bool across = dL + dR < W, down = dT + dB < H;
    std::vector<ZySkinCell> cells;
    // Both axes have room: corners go from margin size to margin size, edges stretch along one
    // axis and the centre along both. A margin of 0 drops its cells, and the neighbours then reach
    // the border by themselves.
    if (across && down) {
        if (marginLeft_ && marginTop_) cells.push_back({left, top, dL, dT, x0, y0, sL, sT});
        if (marginRight_ && marginTop_) cells.push_back({right - dR, top, dR, dT, x0 + fw - sR, y0, sR, sT});
        if (marginLeft_ && marginBottom_) cells.push_back({left, bottom - dB, dL, dB, x0, y0 + D - sB, sL, sB});
        if (marginRight_ && marginBottom_)
            cells.push_back({right - dR, bottom - dB, dR, dB, x0 + fw - sR, y0 + D - sB, sR, sB});
        if (marginLeft_) cells.push_back({left, top + dT, dL, H - dT - dB, x0, y0 + sT, sL, D - sT - sB});
        if (marginRight_)
            cells.push_back({right - dR, top + dT, dR, H - dT - dB, x0 + fw - sR, y0 + sT, sR, D - sT - sB});
        if (marginTop_) cells.push_back({left + dL, top, W - dL - dR, dT, x0 + sL, y0, fw - sL - sR, sT});
        if (marginBottom_)
            cells.push_back({left + dL, bottom - dB, W - dL - dR, dB, x0 + sL, y0 + D - sB, fw - sL - sR, sB});
        cells.push_back({left + dL, top + dT, W - dL - dR, H - dT - dB, x0 + sL, y0 + sT, fw - sL - sR, D - sT - sB});
    } else if (across) {
        // Too low for the top and bottom caps: three columns remain, each stretching its full
        // source height to H.
        if (marginLeft_) cells.push_back({left, top, dL, H, x0, y0, sL, D});
        if (marginRight_) cells.push_back({right - dR, top, dR, H, x0 + fw - sR, y0, sR, D});
        cells.push_back({left + dL, top, W - dL - dR, H, x0 + sL, y0, fw - sL - sR, D});
    } else if (down) {
        // Too narrow for the side caps: three rows remain, each using the full width of the
        // source.
        if (marginTop_) cells.push_back({left, top, W, dT, x0, y0, fw, sT});
        if (marginBottom_) cells.push_back({left, bottom - dB, W, dB, x0, y0 + D - sB, fw, sB});
        cells.push_back({left, top + dT, W, H - dT - dB, x0, y0 + sT, fw, D - sT - sB});
    } else {
        // No room for caps on either axis, so the whole state is squeezed into the rectangle.
        cells.push_back({left, top, W, H, x0, y0, fw, D});
    }
    for (const ZySkinCell& cell : cells) ZySkinPieces::DrawImageCell(graphics, source, cell, attributes.get());
}

// The image is not checked here; callers must have passed HasImage first.
void CZyPngSkin::DrawSourceRect(Gdiplus::Graphics& graphics, const Gdiplus::Rect& destination,
                                const Gdiplus::Rect& source, Gdiplus::ImageAttributes* attributes) {
    graphics.DrawImage(image_, destination, source.X, source.Y, source.Width, source.Height, Gdiplus::UnitPixel,
                       attributes);
}

void CZyPngSkin::DrawToGraphicsWithAttributes(Gdiplus::Graphics* graphics, const Gdiplus::Rect& destination,
                                              const Gdiplus::Rect& source, Gdiplus::ImageAttributes* attributes) {
    // Unlike DrawToGraphics, this does not apply the flip attribute.
    if (!HasImage() || !graphics) return;
    DrawSourceRect(*graphics, destination, source, attributes);
}

void CZyPngSkin::DrawPoints(HDC dc, const POINT points[3], const RECT& source) {
    if (!HasImage() || !points) return;
    ScopedRotateFlip turn(image_, flip_ ? kMirror : 0);
    Gdiplus::Graphics graphics(dc);
    // GDI+ reads the three points as the upper left, upper right and lower left corners and
    // derives the fourth. From (0,0), (10,0) and (0,20) the last corner is (10,20), and slanted
    // points give a parallelogram.
    const Gdiplus::Point corners[3] = {Gdiplus::Point(points[0].x, points[0].y),
                                       Gdiplus::Point(points[1].x, points[1].y),
                                       Gdiplus::Point(points[2].x, points[2].y)};
    graphics.DrawImage(image_, corners, 3, source.left, source.top, source.right - source.left,
                       source.bottom - source.top, Gdiplus::UnitPixel);
}

void CZyPngSkin::AlphaBlendRect(HDC dc, const RECT& destination, const RECT& source, BYTE alpha) {
    if (!HasImage()) return;
    // Just the flip attribute counts here, not fliptype. The whole image is mirrored first, so the
    // source rectangle refers to the mirrored picture: its x = 0 is the original's right edge.
    ScopedRotateFlip turn(image_, flip_ ? kMirror : 0);
    const int w = destination.right - destination.left, h = destination.bottom - destination.top;
    CZyBitmap scratch;
    // The source is stretched to the target size in a scratch bitmap first, so the final blend
    // runs one to one and just adds the constant alpha.
    if (!scratch.CreateDib(w, h)) return;
    {
        ZyMemDc mem(dc, scratch);
        if (!mem.IsValid()) return;
        // The Graphics goes before the memory context, and both go before the blend reads the
        // scratch bitmap; GDI lets a bitmap be selected into one context at a time.
        Gdiplus::Graphics graphics(mem);
        DrawSourceRect(graphics, Gdiplus::Rect(0, 0, w, h), ToRect(source));
    }
    AlphaBlendBitmap(dc, destination.left, destination.top, w, h, scratch, 0, 0, w, h, alpha);
}

void CZyPngSkin::DrawRect(HDC dc, const RECT& destination, const RECT& source) {
    if (!HasImage()) return;
    ScopedRotateFlip turn(image_, flip_ ? kMirror : 0);
    Gdiplus::Graphics graphics(dc);
    DrawSourceRect(graphics, ToRect(destination), ToRect(source));
}

void CZyPngSkin::DrawToGraphics(Gdiplus::Graphics* graphics, const Gdiplus::Rect& destination,
                                const Gdiplus::Rect& source) {
    if (!HasImage() || !graphics) return;
    ScopedRotateFlip turn(image_, flip_ ? kMirror : 0);
    DrawSourceRect(*graphics, destination, source);
}

void CZyPngSkin::TileRect(HDC dc, const RECT& rect) {
    if (!HasImage()) return;
    ScopedRotateFlip turn(image_, flip_ ? kMirror : 0);
    const int w = Width(image_), h = Height(image_);
    Gdiplus::Graphics graphics(dc);
    for (const POINT& at : ZySkinPieces::WholeTiles(rect, w, h))
        DrawSourceRect(graphics, Gdiplus::Rect(at.x, at.y, w, h), Gdiplus::Rect(0, 0, w, h));
}

void CZyPngSkin::DrawGray(HDC dc, const RECT& destination, const RECT& source) {
    if (!HasImage()) return;
    ScopedRotateFlip turn(image_, flip_ ? kMirror : 0);
    const int w = destination.right - destination.left, h = destination.bottom - destination.top;
    if (!greyMade_) {
        if (!grey_.CreateDib(w, h)) return;
        {
            ZyMemDc mem(dc, grey_);
            if (mem.IsValid()) {
                Gdiplus::Graphics graphics(mem);
                DrawSourceRect(graphics, Gdiplus::Rect(0, 0, w, h), ToRect(source));
            }
        }
        ZySkinPieces::MakeGrey(grey_);
        greyMade_ = true;
    }
    AlphaBlendBitmap(dc, destination.left, destination.top, w, h, grey_, 0, 0, w, h, 255);
}

void CZyPngSkin::DrawMirrored(HDC dc, int left, int top, int right, int bottom) {
    if (!HasImage()) return;
    // Mirrors whatever the flip attribute says. The size does not change, so the full source
    // rectangle read below still fits.
    ScopedRotateFlip turn(image_, kMirror);
    Gdiplus::Graphics graphics(dc);
    const int w = Width(image_), h = Height(image_);
    DrawSourceRect(graphics, Gdiplus::Rect(left, top, right - left, bottom - top), Gdiplus::Rect(0, 0, w, h));
}

void CZyPngSkin::DrawRotated(HDC dc, const RECT& destination, const RECT& source, float angle) {
    DrawRotatedScaled(dc, destination, source, angle, 1.0f);
}

void CZyPngSkin::DrawRotatedScaled(HDC dc, const RECT& destination, const RECT& source, float angle, float scale) {
    if (!HasImage()) return;
    const int width = destination.right - destination.left, height = destination.bottom - destination.top;
    // Half sizes are cut to whole pixels: a width of 25 gives 12.
    const int hw = static_cast<int>(width * 0.5), hh = static_cast<int>(height * 0.5);
    Gdiplus::Graphics graphics(dc);
    // GDI+ puts each new transform in front of the earlier ones, so points are scaled first, then
    // rotated, then moved. The picture is drawn around the origin and therefore turns and grows
    // about the target's centre: for a target from 10 to 110 that is x = 60. Changing the order of
    // these calls would move the picture off its place.
    graphics.TranslateTransform(static_cast<Gdiplus::REAL>(destination.left + hw),
                                static_cast<Gdiplus::REAL>(destination.top + hh));
    graphics.RotateTransform(angle);
    graphics.ScaleTransform(scale, scale);
    DrawSourceRect(graphics, Gdiplus::Rect(-hw, -hh, width, height), ToRect(source));
    graphics.ResetTransform();
}
