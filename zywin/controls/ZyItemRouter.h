#pragma once
// The routing of the framework's item mouse messages inside an element that hosts
// inner elements (a list, a list row): a move goes to the inner element under the
// point, the previous one first hears that the hover changed; hover changes and leaves
// go to the element that last got a move, which is then forgotten. Points travel
// packed in wParam and are made local by subtracting the host element's corner.
#include <windows.h>

#include "zywin/core/CZyWindow.h"
#include "zywin/core/ZyItemMessages.h"
#include "zywin/core/ZyWindowRegistry.h"

class ZyItemRouter {
public:
    // True when the message is one of the three item messages (handled, result 0).
    // hitTest(x, y) gives the handle of the inner element at a local point, or 0.
    template <class HitTest>
    bool Route(UINT message, WPARAM wParam, LPARAM lParam, POINT origin, HitTest hitTest) {
        const LPARAM point = static_cast<LPARAM>(wParam);
        const POINT local = {static_cast<short>(LOWORD(point)) - origin.x, static_cast<short>(HIWORD(point)) - origin.y};
        const WPARAM packed = static_cast<WPARAM>(MAKELPARAM(local.x, local.y));
        if (message == ZyItemMouseMoveMessage) {
            const UINT hit = hitTest(local.x, local.y);
            if (hit != target_) {
                if (CZyWindow* old = Live(target_)) old->SendElementMessage(ZyItemHoverChangedMessage, 0, 0);
            }
            if (CZyWindow* element = Live(hit)) element->SendElementMessage(ZyItemMouseMoveMessage, packed, lParam);
            target_ = hit;
            return true;
        }
        if (message == ZyItemHoverChangedMessage) {
            if (CZyWindow* element = Live(target_)) element->SendElementMessage(message, wParam, lParam);
            target_ = 0;
            return true;
        }
        if (message == ZyItemMouseLeaveMessage) {
            if (CZyWindow* element = Live(target_)) element->SendElementMessage(message, packed, lParam);
            target_ = 0;
            return true;
        }
        return false;
    }

    UINT Target() const { return target_; }

private:
    static CZyWindow* Live(UINT handle) { return handle ? ZyWindowRegistry::Instance().Lookup(handle) : nullptr; }

    UINT target_ = 0;
};
