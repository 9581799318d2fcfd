#pragma once
// The quit-guide pop-up (layout 105): the entry's image, rich-text title and action
// button, with a quit button and a close button; a soft shadow and rounded corners.
#include "CString.h"
#include "zywin/controls/ZyDialogViewExtend.h"
#include "zywin/core/CWHRoundRectFrameHelper.h"
#include "zywin/core/WndShadowHelper.h"

class CQutiGuideDlg : public ZyWin::ZyDialogViewExtend<CQutiGuideDlg>,
                      public ZyWin::WndShadowHelper<CQutiGuideDlg>,
                      public CWHRoundRectFrameHelper<CQutiGuideDlg> {
public:
    enum { kLayoutId = 105 };
    // End codes.
    enum { kEndAction = 1, kEndQuit = 2, kEndClose = 3 };
    // Elements of the layout.
    enum { kIdClose = 100, kIdTitle = 201, kIdImage = 202, kIdQuit = 300, kIdAction = 310, kIdActionText = 311 };

    CQutiGuideDlg(const CString& title, const CString& imageSkin, const CString& buttonText);

    // Runs the pop-up modally over the owner, which it disables meanwhile (the active
    // window when none is given); its end code, 0 when the window could not be made.
    static int Run(const CString& title, const CString& imageSkin, const CString& buttonText, HWND owner = nullptr);

    BEGIN_MSG_MAP(CQutiGuideDlg)
        MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
        MESSAGE_HANDLER(WM_NOTIFY, OnNotify)
        MESSAGE_HANDLER(WM_SIZE, OnSize)
        MESSAGE_HANDLER(WM_DESTROY, OnDestroy)
        CHAIN_MSG_MAP(ZyWin::ZyDialogViewExtend<CQutiGuideDlg>)
    END_MSG_MAP()

protected:
    // The title goes into the rich text once the window exists, laid out at once.
    int OnDialogCreated() override;

private:
    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, BOOL& handled);
    LRESULT OnNotify(UINT, WPARAM, LPARAM lParam, BOOL& handled);
    LRESULT OnSize(UINT, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnDestroy(UINT, WPARAM, LPARAM, BOOL& handled);

    CString title_;
    CString imageSkin_;
    CString buttonText_;
};
