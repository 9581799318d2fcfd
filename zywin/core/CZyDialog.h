#pragma once
// The concrete container of tag "dlg": places every child by its "pos" inside its own
// rectangle less the style's margins, paints its children over its background, and
// creates children by tag (CZyPanel). The dialog view's header, body and footer are
// dialogs; many controls derive from it.
#include "zywin/core/CZyPanel.h"

class CZyDialog : public CZyPanel {
public:
    CZyDialog() {}

    bool IsClass(const char* tag) const override { return IsTag(tag, "dlg"); }
    const char* GetClassName() const override { return "dlg"; }
    // The element attributes, then "onlydrawchild" (decimal, result 1).
    HRESULT SetAttribute(const char* name, const char* value, BOOL loading) override;
    // Background, then every shown child with the dialog's font and colours as the
    // DC's defaults; false, painting nothing, when the dialog lies outside the region.
    bool PaintRegion(HDC dc, HRGN region) override;
    // WM_WINDOWPOSCHANGED: places itself, then all children; the rest as the panel.
    BOOL HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    // PlaceChild for every child, in order.
    void PlaceChildren() override;
    // Left and top from the child's first two pos items in the content rectangle, which
    // the child is offered as its available size.
    void PlaceChild(CZyWindow* child) override;

    // Makes an already loaded element a child: parent, container window, append, place
    // all children again and ask for a redraw of the dialog. False for no element, and
    // for one that is already a child, this dialog or one of its ancestors.
    bool AddChild(CZyWindow* element);

    int GetOnlyDrawChild() const { return onlyDrawChild_; }

protected:
    // Paints as PaintRegion, with the children clipped to `shape` (a region in element
    // coordinates, taken over and deleted). For the containers that clip their children.
    bool PaintClipped(HDC dc, HRGN region, HRGN shape);
};
