/*
 * Runs one quit-guide dialog and records its end code as a state: 1 becomes taken, anything else,
 * 0 included, becomes done.
 */
#include "brennic/QuitGuidePop.h"

#include "brennic/CQutiGuideDlg.h"

QuitGuidePop::QuitGuidePop(int id, const CString& title, const CString& imageSkin, const CString& buttonText)
    : id_(id), title_(title), imageSkin_(imageSkin), buttonText_(buttonText) {}

int QuitGuidePop::Show() { return Finish(CQutiGuideDlg::Run(title_, imageSkin_, buttonText_, owner_)); }

int QuitGuidePop::Finish(int result) {
    state_ = result == 1 ? kStateTaken : kStateDone;
    return result;
}
