/*
 * Turns a tag into a new control by looking it up in a fixed table and, when the table makes
 * nothing, by asking the next creator in the chain. The table is built once and shared by all
 * creators, while the chain link and the re-entry flag belong to each creator. The table is tried
 * first, so a chained creator cannot replace a tag that the table can make.
 */
#include "zywin/controls/CZyControlCreator.h"

#include "zywin/controls/CZYShadowText.h"
#include "zywin/controls/CZyDlgBtnEx2.h"
#include "zywin/controls/CZyExpendImg.h"
#include "zywin/controls/CZyImageEx2.h"
#include "zywin/controls/CZyLineEx.h"
#include "zywin/controls/CZyRichTextEx.h"
#include "zywin/controls/CZyRoundRect.h"
#include "zywin/controls/CZyRoundRectPath.h"
#include "zywin/controls/CZyListItem.h"
#include "zywin/controls/CZyListWnd.h"
#include "zywin/controls/CZyRealWndEx.h"
#include "zywin/controls/CZyRichText2Wnd.h"
#include "zywin/controls/CZyOwnerEventDlg.h"
#include "zywin/controls/CZyLineViewEx.h"
#include "zywin/controls/CZyScrollWindow.h"
#include "zywin/controls/CZySliderViewEx.h"
#include "zywin/controls/CZySyncStatusDlgBtn.h"
#include "zywin/controls/CZyWindowScollBar.h"
#include "zywin/controls/ZyBuiltinControls.h"
#include "zywin/controls/LinearGradientCtrl.h"
#include "zywin/controls/RotateImg.h"
#include "zywin/controls/RotateScaleImg.h"
#include "zywin/controls/ZyComposeProgress.h"
#include "zywin/controls/ZyDrawableView.h"
#include "zywin/controls/ZyLinearLayout.h"
#include "zywin/controls/ZyRoundRectDlgBtn.h"

namespace {

using T = ZyTagTable;

// One line per extension control, in the order the tags are tested.
const ZyTagTable::Entry kExtensionControls[] = {
    {"listwnd", T::NewWithCreator<CZyListWnd>},
    {"listitem", T::NewWithCreator<CZyListItem>},
    {"rundrect", T::New<CZyRoundRect>},
    {"rundrectpath", T::New<CZyRoundRectPath>},
    {"expendimg", T::New<CZyExpendImg>},
    {"realwndex", T::New<CZyRealWndEx>},
    {"shadowtext", T::New<CZYShadowText>},
    {"richtextex", T::New<CZyRichTextEx>},
    {"imgex2", T::New<CZyImageEx2>},
    {"hrex", T::New<CZyLineEx>},
    {"listscrollbar", T::New<CZyWindowScollBar>},
    {"dlgbtnEx2", T::New<CZyDlgBtnEx2>},
    {"richtext2", T::New<CZyRichText2Wnd>},
    {"lineviewex", T::New<CZyLineViewEx>},
    {"drawableview", T::New<ZyDrawableView>},
    {"ownereventdlg", T::NewWithCreator<CZyOwnerEventDlg>},
    {"syncstatusbtn", T::NewWithCreator<CZySyncStatusDlgBtn>},
    {"sliderviewex", T::NewWithCreator<CZySliderViewEx>},
    {"linearlayout", T::NewWithCreator<ZyWin::ZyLinearLayout>},
    {"scrollwnd", T::NewWithCreator<CZyScrollWindow>},
    {"composeprogress", T::NewWithCreator<ZyComposeProgress>},
    {"roundrectdlgbtn", T::NewWithCreator<ZyRoundRectDlgBtn>},
    {"lineargradient", T::New<LinearGradientCtrl>},
    {"rotateimg", T::New<RotateImg>},
    {"rotatescaleimg", T::New<RotateScaleImg>},
};

}  // namespace

// The link starts as null because SetNext leaves it untouched when it refuses its argument.
CZyControlCreator::CZyControlCreator(IZyControlCreator* next) : next_(nullptr), asking_(false) {
    ZyBuiltinControls::Register();
    SetNext(next);
}

const ZyTagTable& CZyControlCreator::Table() {
    // Built on the first call and never deleted, so references to it stay valid until the process
    // ends.
    static const ZyTagTable* table = [] {
        ZyTagTable* t = new ZyTagTable;
        t->AddAll(kExtensionControls);
        return t;
    }();
    return *table;
}

CZyWindow* CZyControlCreator::CreateControl(const char* tag) {
    if (!tag) return nullptr;
    // Comes before the test of asking_, so a call that loops back here can still make a control
    // the table knows.
    if (CZyWindow* made = Table().Create(tag, this)) return made;
    if (!next_ || asking_) return nullptr;
    // With A chained to B and B back to A, an unknown tag goes A, B, A; the second visit to A
    // finds the flag set and returns null, B passes that on, and the first visit clears the flag
    // for the next tag.
    asking_ = true;
    CZyWindow* made = next_->CreateControl(tag);
    asking_ = false;
    return made;
}

void CZyControlCreator::SetNext(IZyControlCreator* next) {
    // A refused call keeps the earlier link; null ends the chain here.
    if (next != this) next_ = next;
}
