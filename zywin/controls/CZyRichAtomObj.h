/*
 * Gives the object interface default behaviour, so a derived class overrides only what differs.
 * Placing and drawing do nothing here, and most other calls are answered from the rectangle, the
 * parent or the container. The DPI flag and the container are best set before loading or layout,
 * since the null fallbacks apply until then.
 */
#pragma once
// Base of every rich text 2 object and fragment: a float rectangle, the parent object
// (not owned) and the control as container (not owned).
#include "zywin/controls/IZyRichtextContainerWnd.h"
#include "zywin/controls/IZyRichtextObj.h"

class CZyRichAtomObj : public IZyRichtextObj {
public:
    CZyRichAtomObj() = default;
    CZyRichAtomObj(const CZyRichAtomObj&) = delete;
    CZyRichAtomObj& operator=(const CZyRichAtomObj&) = delete;

    // Leaves the pen where it was, so a class that does not override this takes no room on the
    // line.
    int PlaceAtPen(IRichTextGraphics*, RichPointF*, const RECT&) override { return 0; }
    void Draw(IRichTextGraphics*, HRGN) override {}
    void GetRect(RichRectF* out) override;
    // Only stores the rectangle; no redraw or layout is requested.
    void SetRect(const RichRectF& rect) override { rect_ = rect; }
    HWND GetContainerWnd() override;
    void RedrawSelf() override;
    void RedrawRect(const RichRectF& rect) override;
    IZyRichtextObj* HitTest(float x, float y) override;
    ZyStyle* GetStyle() override;
    DWORD GetState() override;
    int GetLineHeight() override;
    void Reserved11() override {}
    bool ChangesOnHover() override;
    bool MeetsRegion(HRGN region) override;
    void GetBounds(RECT* out) override;
    void RequestLayout() override;
    IRichTextGraphics* CreateGraphics(HDC dc) override;
    void DeleteGraphics(IRichTextGraphics* graphics) override;
    HRESULT SetAttribute(const char* name, const char* value, BOOL loading) override;

    void SetParent(IZyRichtextObj* parent) { parent_ = parent; }
    void SetContainer(IZyRichtextContainerWnd* container) { container_ = container; }
    IZyRichtextContainerWnd* Container() const { return container_; }
    void SetDpiScaled(bool scaled) { dpiScaled_ = scaled; }
    bool IsDpiScaled() const { return dpiScaled_; }
    const RichRectF& Rect() const { return rect_; }

protected:
    RichRectF rect_;
    // The parent and the container must outlive this object, because calls go through these
    // pointers with no lifetime check.
    IZyRichtextObj* parent_ = nullptr;
    IZyRichtextContainerWnd* container_ = nullptr;
    bool dpiScaled_ = false;
};
