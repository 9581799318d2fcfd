/*
 * A button made by tag that hands each state change to its non-null children before applying it to
 * itself, and returns only its own result.
 */
#include "zywin/controls/CZySyncStatusDlgBtn.h"

#include <cstring>

CZyWindow* CZySyncStatusDlgBtn::NewIfTag(const char* tag) {
    return tag && std::strcmp(tag, "syncstatusbtn") == 0 ? new CZySyncStatusDlgBtn : nullptr;
}

DWORD CZySyncStatusDlgBtn::ModifyState(DWORD add, DWORD remove) {
    for (CZyWindow* child : children_)
        if (child) child->ModifyState(add, remove);
    return CZyDialogButton::ModifyState(add, remove);
}
