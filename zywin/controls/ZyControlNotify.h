#pragma once
// Sends a control's WM_NOTIFY record to its container window, as every control notice
// goes: wParam and idFrom the container window's control id, hwndFrom that window.
#include <windows.h>

namespace ZyControlNotify {

// Fills the header of the record that `header` begins and sends it; 0 without a live
// container window, else the window's answer.
LRESULT Send(HWND container, NMHDR* header, UINT code);

// The same record, sent to another window than the container (its parent, for
// controls that report to the dialog's owner); 0 without a live target.
LRESULT SendTo(HWND target, HWND container, NMHDR* header, UINT code);

}  // namespace ZyControlNotify
