#pragma once
// Private messages between a dialog view and the controls or child windows it hosts.
#include <windows.h>

enum : UINT {
    // Sent by the modal loop to the focused child window (wParam 0, lParam the MSG*);
    // a result of 1 consumes the message.
    ZyMsgPreTranslate = 0x37F,
    // wParam: UTF-16 tip text; replaces the dialog's tooltip text.
    ZyMsgSetTipText = 0x81F5,
    // lParam: HWND* (may be null) that receives the dialog window; result 1.
    ZyMsgGetHostWindow = 0x81F7,
    // Result 1 when the dialog is a translucent (layered, not child) window.
    ZyMsgIsTranslucent = 0x81F8,
};
