/*
 * Sends mouse messages to a real dialog window holding a slider, a check box and two grouped image
 * buttons, then compares the elements' state and the slider notices the dialog recorded. Every
 * test starts with a fresh window made from one layout string, so the fixed click points must stay
 * inside the boxes given there. The dialog's message map sees WM_NOTIFY ahead of the base view,
 * which lets it record a slider change and answer it while the slider waits.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ElementFixtures.h"
#include "zywin/controls/CZyCheckBox.h"
#include "zywin/controls/CZyDialogViewImplEx.h"
#include "zywin/controls/CZyImageBtnWnd.h"
#include "zywin/controls/ZySlider.h"
#include "zywin/controls/ZySliderPosNotify.h"

namespace {

// A dialog view over a layout of basic controls that records the slider's notices and
// refuses changes while told to.
class ControlsDialog : public CZyDialogViewImplEx<ControlsDialog> {
public:
    ControlsDialog() : CZyDialogViewImplEx<ControlsDialog>(0) {}

    BEGIN_MSG_MAP(ControlsDialog)
        MESSAGE_HANDLER(WM_NOTIFY, OnNotify)
        CHAIN_MSG_MAP(CZyDialogViewImplEx<ControlsDialog>)
    END_MSG_MAP()

    LRESULT OnNotify(UINT, WPARAM, LPARAM lParam, BOOL& handled) {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        handled = FALSE;
        // Tested before the cast, since a notice with another code need not be a
        // ZySliderPosNotify. Such a notice leaves with handled still FALSE, so the chained base
        // map gets it.
        if (header->code != ZySliderPosNotify::kCodeChanging && header->code != ZySliderPosNotify::kCodeReleased)
            return 0;
        auto* notify = reinterpret_cast<ZySliderPosNotify*>(lParam);
        // Kept as a copy, because the structure belongs to the sender and is only sure to live
        // during the send.
        slider.push_back(*notify);
        // The answer travels back in the structure, not in the return value: non-zero refuses the
        // move.
        if (header->code == ZySliderPosNotify::kCodeChanging) notify->result = refuse;
        handled = TRUE;
        return 0;
    }

    LRESULT Mouse(UINT message, int x, int y) { return SendMessage(message, 0, MAKELPARAM(x, y)); }
    void Click(int x, int y) {
        Mouse(WM_MOUSEMOVE, x, y);
        Mouse(WM_LBUTTONDOWN, x, y);
        Mouse(WM_LBUTTONUP, x, y);
    }

    std::vector<ZySliderPosNotify> slider;
    int refuse = 0;
};

const char kLayout[] =
    "<layer width=\"300\" height=\"200\" noborder=\"1\"><body>"
    "<slider id=\"31\" pos=\"10,10,120,26\" sliderpos=\"50\"/>"
    "<check id=\"32\" pos=\"10,40,90,60\">Check</check>"
    "<imgbtn id=\"33\" pos=\"10,70,60,100\" group=\"routingtabs\"/>"
    "<imgbtn id=\"34\" pos=\"70,70,120,100\" group=\"routingtabs\"/>"
    "</body></layer>";

class DialogRouting : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dialog_.LoadLayoutXml(kLayout));
        ASSERT_NE(nullptr, dialog_.Create(nullptr));
    }
    void TearDown() override {
        // An ATL window object must not be destroyed while its window exists. The test guards
        // against a Create that failed.
        if (dialog_.IsWindow()) dialog_.DestroyWindow();
    }
    template <class T>
    T* Element(int id) {
        // Null for an unknown id and for an element of another type, so one ASSERT_NE in a test
        // covers both.
        return dynamic_cast<T*>(dialog_.FindChildByCmdID(id));
    }

    ControlsDialog dialog_;
};

TEST_F(DialogRouting, SliderDragReportsChangesAndRelease) {
    ZySlider* slider = Element<ZySlider>(31);
    ASSERT_NE(nullptr, slider);
    const RECT thumb = slider->GetThumbRect();
    // One position is one pixel in this layout: position 50 puts the thumb 50 pixels from the
    // slider's left edge.
    EXPECT_EQ(slider->Rect().left + 50, thumb.left);
    const int y = (thumb.top + thumb.bottom) / 2;
    dialog_.Mouse(WM_MOUSEMOVE, thumb.left + 2, y);
    dialog_.Mouse(WM_LBUTTONDOWN, thumb.left + 2, y);
    // Dragging by 20 pixels moves the position from 50 to 70; grabbing the thumb 2 pixels in does
    // not add to it.
    dialog_.Mouse(WM_MOUSEMOVE, thumb.left + 22, y);
    dialog_.Mouse(WM_LBUTTONUP, thumb.left + 22, y);
    ASSERT_EQ(2u, dialog_.slider.size());
    EXPECT_EQ(ZySliderPosNotify::kCodeChanging, dialog_.slider[0].hdr.code);
    EXPECT_EQ(31, dialog_.slider[0].elementId);
    EXPECT_EQ(50, dialog_.slider[0].oldPos);
    EXPECT_EQ(70, dialog_.slider[0].newPos);
    EXPECT_EQ(dialog_.m_hWnd, dialog_.slider[0].hdr.hwndFrom);
    EXPECT_EQ(ZySliderPosNotify::kCodeReleased, dialog_.slider[1].hdr.code);
    // The move was taken during the drag, so the release carries 70 as both old and new position.
    EXPECT_EQ(70, dialog_.slider[1].oldPos);
    EXPECT_EQ(70, dialog_.slider[1].newPos);
    EXPECT_EQ(70, slider->GetPos());
}

TEST_F(DialogRouting, RefusingOwnerKeepsThePosition) {
    ZySlider* slider = Element<ZySlider>(31);
    ASSERT_NE(nullptr, slider);
    dialog_.refuse = 1;
    dialog_.Click(slider->Rect().left + 90, (slider->Rect().top + slider->Rect().bottom) / 2);
    EXPECT_EQ(50, slider->GetPos());
    EXPECT_EQ(slider->Rect().left + 50, slider->GetThumbRect().left);
}

TEST_F(DialogRouting, ClicksToggleCheckAndMoveTheGroupSelection) {
    CZyCheckBox* check = Element<CZyCheckBox>(32);
    CZyImageBtnWnd* first = Element<CZyImageBtnWnd>(33);
    CZyImageBtnWnd* second = Element<CZyImageBtnWnd>(34);
    ASSERT_NE(nullptr, check);
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    // (20,50) lies in the check's box 10,40,90,60. Further down, (30,85) hits button 33 and
    // (90,85) hits button 34.
    dialog_.Click(20, 50);
    EXPECT_TRUE(check->IsChecked());
    dialog_.Click(20, 50);
    EXPECT_FALSE(check->IsChecked());
    dialog_.Click(30, 85);
    EXPECT_TRUE(first->GetState() & CZyWindow::kStateChecked);
    dialog_.Click(90, 85);
    EXPECT_FALSE(first->GetState() & CZyWindow::kStateChecked);
    EXPECT_TRUE(second->GetState() & CZyWindow::kStateChecked);
}

}  // namespace
