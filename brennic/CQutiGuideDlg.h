#pragma once
// The quit-guide pop-up (layout 105): the entry's image, rich-text title and action
// button, with a quit button and a close button.
#include "CString.h"

class CQutiGuideDlg {
public:
    enum { kEndAction = 1, kEndQuit = 2, kEndClose = 3 };
    enum { kIdClose = 100, kIdTitle = 201, kIdImage = 202, kIdQuit = 300, kIdAction = 310, kIdActionText = 311 };

    // Runs the pop-up modally; its end code, 0 when the window could not be made.
    static int Run(const CString& title, const CString& imageSkin, const CString& buttonText);
};
