/*
 * Stamps a notice header with the container's identity and sends it synchronously, so the record
 * need only live until the call returns.
 */
#include "zywin/controls/ZyControlNotify.h"

namespace ZyControlNotify {

LRESULT Send(HWND container, NMHDR* header, UINT code) {
    if (!container || !IsWindow(container)) return 0;
    return SendTo(container, container, header, code);
}

LRESULT SendTo(HWND target, HWND container, NMHDR* header, UINT code) {
    if (!target || !IsWindow(target) || !header) return 0;
    const int controlId = GetDlgCtrlID(container);
    header->hwndFrom = container;
    // Widened as a signed number, so an id of -1 matches the one in wParam.
    header->idFrom = static_cast<UINT_PTR>(static_cast<INT_PTR>(controlId));
    header->code = code;
    return SendMessageW(target, WM_NOTIFY, static_cast<WPARAM>(static_cast<INT_PTR>(controlId)),
                        reinterpret_cast<LPARAM>(header));
}

}  // namespace ZyControlNotify
