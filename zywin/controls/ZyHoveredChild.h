#pragma once
// The tip and the cursor of a container that routes the mouse to its inner elements
// itself (a list, a list row): those of the hovered inner element while it lives.
#include "CString.h"
#include "zywin/core/CZyWindow.h"
#include "zywin/core/ZyWindowRegistry.h"

namespace ZyHoveredChild {

// The hovered element's tip, else `own`.
inline CString TipText(UINT hovered, const CString& own) {
    CZyWindow* element = hovered ? ZyWindowRegistry::Instance().Lookup(hovered) : nullptr;
    return element ? element->GetTipText() : own;
}

// The hovered element's cursor when it lives and is enabled, else the arrow.
inline void UpdateCursor(UINT hovered) {
    CZyWindow* element = hovered ? ZyWindowRegistry::Instance().Lookup(hovered) : nullptr;
    if (element && !element->IsDisabled(true)) element->UpdateCursor();
    else SetCursor(LoadCursorW(nullptr, IDC_ARROW));
}

}  // namespace ZyHoveredChild
