#pragma once
// One quit-guide pop-up: the entry's number, title (rich-text markup), image skin and
// button text, shown once in a CQutiGuideDlg.
#include <windows.h>

#include "CString.h"
#include "brennic/SystemPopBase.h"

class QuitGuidePop : public SystemPopBase {
public:
    enum { kStateNew = 0, kStateTaken = 1, kStateDone = 2 };

    QuitGuidePop(int id, const CString& title, const CString& imageSkin, const CString& buttonText);

    // The dialog's end code: 1 action, 2 quit, 3 close, 0 when no window could be made.
    int Show() override;
    int GetState() override { return state_; }
    int GetId() override { return id_; }

    const CString& Title() const { return title_; }
    const CString& ImageSkin() const { return imageSkin_; }
    const CString& ButtonText() const { return buttonText_; }
    // Records the end code as Show does (for runs that show the pop-up some other way).
    int Finish(int result);
    // The window the pop-up is shown over and disables (else the active window, which is
    // none while another program is active or the window is minimised).
    void SetOwner(HWND owner) { owner_ = owner; }
    HWND Owner() const { return owner_; }

private:
    int state_ = kStateNew;
    HWND owner_ = nullptr;
    int id_;
    CString title_;
    CString imageSkin_;
    CString buttonText_;
};
