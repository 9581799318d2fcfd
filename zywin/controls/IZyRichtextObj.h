/*
 * One interface covers placing, painting, hit-testing and redraw requests, so a caller need not
 * know which kind of piece it holds. Placing and drawing both go through a graphics back end that
 * the caller passes in.
 */
#pragma once
// One object of rich text 2 (a run, a break, an offset) or a laid-out fragment of a run.
#include <windows.h>

#include "zywin/controls/IRichTextGraphics.h"
#include "zywin/controls/ZyRichGeometry.h"

class ZyStyle;

class IZyRichtextObj {
public:
    // The pen comes by pointer, so an implementation can move it on for the piece that follows.
    virtual int PlaceAtPen(IRichTextGraphics* graphics, RichPointF* pen, const RECT& bounds) = 0;
    virtual void Draw(IRichTextGraphics* graphics, HRGN region) = 0;
    virtual void GetRect(RichRectF* out) = 0;
    virtual void SetRect(const RichRectF& rect) = 0;
    virtual HWND GetContainerWnd() = 0;
    virtual void RedrawSelf() = 0;
    virtual void RedrawRect(const RichRectF& rect) = 0;
    virtual IZyRichtextObj* HitTest(float x, float y) = 0;
    virtual ZyStyle* GetStyle() = 0;
    virtual DWORD GetState() = 0;
    virtual int GetLineHeight() = 0;
    virtual void Reserved11() = 0;
    virtual bool ChangesOnHover() = 0;
    virtual bool MeetsRegion(HRGN region) = 0;
    virtual void GetBounds(RECT* out) = 0;
    virtual void RequestLayout() = 0;
    virtual IRichTextGraphics* CreateGraphics(HDC dc) = 0;
    virtual void DeleteGraphics(IRichTextGraphics* graphics) = 0;
    virtual HRESULT SetAttribute(const char* name, const char* value, BOOL loading) = 0;
    virtual ~IZyRichtextObj() {}
};
