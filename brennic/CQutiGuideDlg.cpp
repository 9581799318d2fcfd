#include "brennic/CQutiGuideDlg.h"

#include "Log.h"

int CQutiGuideDlg::Run(const CString&, const CString&, const CString&) {
    // No window layer to show it on yet: the pop-up ends without a button.
    LOG_INFO << L"CQutiGuideDlg::Run, no dialog";
    return 0;
}
