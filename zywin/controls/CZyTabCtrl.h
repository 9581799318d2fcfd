#pragma once
// Tag "tabctrl": a strip of tabs (along the top or down the left side) drawn from
// skins, a frame under it, and the selected page ("tab" children) shown in the frame.
// A click on a tab asks the container window first (ZyTabSelChangeNotify, refusable);
// hover changes are reported with ZyTabHoverNotify. The children are CZyTab pages only.
#include <vector>

#include "CStringA.h"
#include "zywin/core/CZyContainerWnd.h"

class CZyTab;

class CZyTabCtrl : public CZyContainerWnd {
public:
    enum { kAlignTop = 0, kAlignLeft = 1 };

    CZyTabCtrl();
    bool IsClass(const char* tag) const override { return IsTag(tag, GetClassName()); }
    const char* GetClassName() const override { return "tabctrl"; }

    // The attributes, then the pages from the child elements.
    int Load(const TiXmlElement* element) override;
    HRESULT SetAttribute(const char* name, const char* value, BOOL loading) override;
    // Host-window messages are not passed to the pages.
    void OnHostWindowMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The hand while a tab is hovered, else the arrow.
    void UpdateCursor() override;
    // 0 outside; the own handle on the strip; inside the frame the selected page's answer.
    UINT HitTest(int x, int y, LPARAM extra) override;
    // The strip and frame, then the selected page.
    bool PaintRegion(HDC dc, HRGN region) override;
    BOOL HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    // A page with the id, else the first found inside the pages, in order.
    CZyWindow* FindChildById(int id) override;
    // Pages are placed into the frame by the control itself.
    void PlaceChildren() override {}
    void PlaceChild(CZyWindow*) override {}
    int LoadChildren(const TiXmlElement* firstChild) override { return LoadPages(firstChild); }
    // Only the selected page's real windows may show.
    void ShowRealWindows(bool show) override;

    // Replaces the pages by the "tab" elements among the siblings from `firstChild`.
    int LoadPages(const TiXmlElement* firstChild);
    // False when the index is outside the page list.
    bool GetTabRect(int index, RECT* rect) const;
    // True when the index is selected afterwards; the container window may refuse.
    bool SetCurSel(int index);

    int GetCurSel() const { return curSel_; }
    int GetHoverIndex() const { return hover_; }
    int GetAlign() const { return align_; }
    const RECT& GetFrameRect() const { return frame_; }
    CZyTab* GetPage(int index) const;

    // Rectangles of the characters of a vertical title, one per line, centred in `rect`
    // and 1 pixel apart; `sizes` are the characters' measured sizes.
    static std::vector<RECT> LayoutVerticalTitle(const RECT& rect, const std::vector<SIZE>& sizes);

    void OnPaint(HDC dc);
    void DrawTabText(HDC dc, const CString& title, const RECT& rect);
    RECT GetIconRect(const RECT& tabRect);
    void OnWindowPosChanged(const WINDOWPOS* pos);
    void OnLButtonDown(POINT point);
    void OnMouseMove(POINT point);
    void OnMouseLeave();
    void NotifyHoverChange(int newIndex, int oldIndex);

private:
    // The tab size: "tabwidth"/"tabheight" or, when 0, the tab skin's (unscaled).
    SIZE TabSize() const;
    // The element rectangle less the strip and the frame gap.
    RECT FrameOuterRect() const;
    // The first page that is not hidden, not selected and whose tab holds the point; -1.
    int TabAtPoint(POINT point) const;
    void RedrawTab(int index);
    void DestroyPages();
    // The page at the frame, with the other fields of `base`.
    void PlacePage(CZyWindow* page, const WINDOWPOS& base);
    void DrawSplitter(HDC dc, const RECT& tab, SIZE splitter);
    void DrawTab(HDC dc, int index, const RECT& tab, int state);
    void DrawVerticalTitle(HDC dc, const CString& title, const RECT& rect, UINT format, bool shadow);
    HRESULT SetAlign(const char* value);

    int hover_;
    int curSel_;
    int tabSpacing_;
    int tabPos_;
    int framePos_;
    int tabWidth_;
    int tabHeight_;
    int vertFont_;
    CStringA tabSkin_;
    CStringA frameSkin_;
    CStringA iconSkin_;
    CStringA splitterSkin_;
    RECT frame_;
    int iconX_;
    int iconY_;
    int textX_;
    int textY_;
    int align_;
    COLORREF tabText_;
    HFONT selFont_;
};
