/*
 * Runs a modal pop-up and turns the click that ends it into a code for the caller. The three
 * strings are kept as members because they can be put into the layout's elements only once the
 * window exists: OnInitDialog fills the image and the button text, OnDialogCreated the title.
 * OnNotify ends the dialog, while OnSize and OnDestroy serve the round frame and pass their
 * messages on.
 */
#include "brennic/CQutiGuideDlg.h"

#include "CStringA.h"
#include "Log.h"
#include "zywin/controls/CZyRichText2Wnd.h"
#include "zywin/core/ZyDialogNotify.h"

namespace {
const int kCorner = 4;
}  // namespace

CQutiGuideDlg::CQutiGuideDlg(const CString& title, const CString& imageSkin, const CString& buttonText)
    : ZyWin::ZyDialogViewExtend<CQutiGuideDlg>(kLayoutId), title_(title), imageSkin_(imageSkin), buttonText_(buttonText) {
    Init();
    SetRoundCorner(kCorner, kCorner);
    EnableRoundFrame(true);
}

int CQutiGuideDlg::Run(const CString& title, const CString& imageSkin, const CString& buttonText, HWND owner) {
    CQutiGuideDlg dialog(title, imageSkin, buttonText);
    return dialog.DoModal(owner);
}

LRESULT CQutiGuideDlg::OnInitDialog(UINT, WPARAM, LPARAM, BOOL&) {
    if (!imageSkin_.IsEmpty()) SetItemAttribute(kIdImage, "skin", CStringA(imageSkin_), FALSE);
    if (!buttonText_.IsEmpty()) {
        if (CZyWindow* label = FindChildByCmdID(kIdActionText)) {
            // A redraw is asked for on both sides of the change: first with the old text still in
            // place, then with the new one.
            RedrawChild(label, true);
            label->SetInnerText(buttonText_);
            RedrawChild(label, true);
        }
    }
    return 0;
}

int CQutiGuideDlg::OnDialogCreated() {
    // Without its quit button the pop-up could only be closed, and every later close of
    // the main window would offer it again: it ends at once, as one that had no button.
    if (!FindChildByCmdID(kIdQuit)) {
        LOG_INFO << L"CQutiGuideDlg, layout without quit button";
        EndDialog(0);
        return 0;
    }
    if (title_.IsEmpty()) return 0;
    SetItemRichText(kIdTitle, title_);
    CZyWindow* element = FindChildByCmdID(kIdTitle);
    // The class test guards the cast below; an element of another class keeps its new text without
    // this layout pass.
    if (element && element->IsClass("richtext2")) {
        HDC screen = ::GetDC(nullptr);
        HDC memory = CreateCompatibleDC(screen);
        ::ReleaseDC(nullptr, screen);
        if (memory) {
            static_cast<CZyRichText2Wnd*>(element)->CalcLayout(memory);
            DeleteDC(memory);
        }
    }
    return 0;
}

LRESULT CQutiGuideDlg::OnNotify(UINT, WPARAM wParam, LPARAM lParam, BOOL& handled) {
    const auto* notify = reinterpret_cast<const ZyDialogNotify*>(lParam);
    handled = FALSE;
    // The notification's own fields past the header are read only after all these tests, since
    // other WM_NOTIFY senders pass different structures.
    if (!notify || wParam != static_cast<WPARAM>(-1) || notify->hdr.idFrom != static_cast<UINT_PTR>(-1) ||
        notify->hdr.code != ZyDialogNotify::kClick)
        return 0;
    int result = 0;
    switch (notify->id) {
        case kIdClose: result = kEndClose; break;
        case kIdQuit: result = kEndQuit; break;
        case kIdAction: result = kEndAction; break;
        // A click on any other element leaves the dialog open and the message unhandled.
        default: return 0;
    }
    handled = TRUE;
    EndDialog(result);
    return 0;
}

LRESULT CQutiGuideDlg::OnSize(UINT, WPARAM wParam, LPARAM lParam, BOOL& handled) {
    CWHRoundRectFrameHelper<CQutiGuideDlg>::OnSize(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
    handled = FALSE;
    return 0;
}

LRESULT CQutiGuideDlg::OnDestroy(UINT, WPARAM, LPARAM, BOOL& handled) {
    ResetRoundFrameSize();
    handled = FALSE;
    return 0;
}
