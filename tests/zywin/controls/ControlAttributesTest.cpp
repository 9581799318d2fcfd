/*
 * Holds every listed control class to its tag name and to the exact result code of setting an
 * attribute. One table maps tags to factories and a second lists attribute rows by tag; the result
 * test joins the two, building a new control for each row. The controls get no window, layout or
 * paint message here, so only attribute parsing and class naming are exercised. The last test also
 * looks at the state a rejected value leaves behind.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "ControlTestSupport.h"
#include "zywin/controls/CZyButton.h"
#include "zywin/controls/CZyCheckBox.h"
#include "zywin/controls/CZyImageBtnWnd.h"
#include "zywin/controls/CZyImageWnd.h"
#include "zywin/controls/CZyImgGray.h"
#include "zywin/controls/CZyImgbtnsized.h"
#include "zywin/controls/CZyLine.h"
#include "zywin/controls/CZyLink.h"
#include "zywin/controls/CZyProgress.h"
#include "zywin/controls/CZyProgressEx.h"
#include "zywin/controls/CZyRadioBox.h"
#include "zywin/controls/CZyRealWnd.h"
#include "zywin/controls/CZyRealWnd2.h"
#include "zywin/controls/CZySelfDefineRadioBox.h"
#include "zywin/controls/CZySkinBtnWnd.h"
#include "zywin/controls/CZyStatic.h"
#include "zywin/controls/ZySlider.h"

namespace {

using Factory = std::function<CZyWindow*()>;

// Returns a factory, not a control, so the static table can be built without constructing any
// control. Each call of the factory allocates a new object that the caller owns; the tests hand it
// to a unique_ptr at once.
template <class T>
Factory Make() {
    return [] { return new T; };
}

struct ControlKind {
    const char* tag;
    Factory make;
};

// An attribute row is checked only when its tag has an entry here, so a new control class needs
// its entry before its rows take effect.
const ControlKind kKinds[] = {
    {"text", Make<CZyStatic>()},           {"link", Make<CZyLink>()},
    {"button", Make<CZyButton>()},         {"skinbtn", Make<CZySkinBtnWnd>()},
    {"img", Make<CZyImageWnd>()},          {"imgbtn", Make<CZyImageBtnWnd>()},
    {"imgbtnsized", Make<CZyImgbtnsized>()}, {"imggray", Make<CZyImgGray>()},
    {"slider", Make<ZySlider>()},          {"progress", Make<CZyProgress>()},
    {"progressex", Make<CZyProgressEx>()}, {"realwnd", Make<CZyRealWnd>()},
    {"realwnd2", Make<CZyRealWnd2>()},     {"hr", Make<CZyLine>()},
    {"check", Make<CZyCheckBox>()},        {"radio", Make<CZyRadioBox>()},
    {"customradio", Make<CZySelfDefineRadioBox>()},
};

TEST(ControlClasses, ExactTagsAndUnknownAttributes) {
    for (const ControlKind& kind : kKinds) {
        std::unique_ptr<CZyWindow> control(kind.make());
        SCOPED_TRACE(kind.tag);
        EXPECT_STREQ(kind.tag, control->GetClassName());
        EXPECT_TRUE(control->IsClass(kind.tag));
        // Class names must match in full: a tag with one letter more, such as "textx", and a tag
        // with one letter less, such as "tex", are both refused.
        EXPECT_FALSE(control->IsClass((std::string(kind.tag) + "x").c_str()));
        const std::string tag(kind.tag);
        EXPECT_FALSE(control->IsClass(tag.substr(0, tag.size() - 1).c_str()));
        EXPECT_EQ(E_FAIL, control->SetAttribute("no_such_attribute", "1", FALSE));
        // The element's own attributes still come first.
        EXPECT_EQ(1, control->SetAttribute("id", "5", FALSE));
        EXPECT_EQ(5, control->GetId());
    }
}

// The result codes are compared exactly. 0 is S_OK and 1 is S_FALSE, and since both count as
// success for the SUCCEEDED macro, a row must state which one the attribute gives. E_FAIL rows pin
// down the names a class leaves to others: "extendtext" fails on progress but gives 0 on
// progressex. They also cover bad values of a known name: for the line style, "dashdot" is taken,
// while "Dash" and the empty string are refused.
const AttributeCase kAttributeCases[] = {
    {"skinbtn", "skin", "a", 0},
    {"img", "skin", "a", 0}, {"img", "ico", "a", 0}, {"img", "ico_top", "3", 1}, {"img", "caption", "x", 0},
    {"img", "caption_top", "3", 1}, {"img", "group", "g", 1}, {"img", "mask", "m", 0}, {"img", "sub", "2", 1},
    {"img", "cliptype", "1", 1}, {"img", "clipparam", "1,2", 1}, {"img", "alpha", "50", 1},
    {"img", "use_pos_size", "1", 1}, {"imgbtn", "ico", "a", 0}, {"imgbtn", "caption_top", "3", 1},
    {"imgbtnsized", "skin", "a", 0}, {"imgbtnsized", "skinmid", "a", 0}, {"imgbtnsized", "left", "8", 0},
    {"imggray", "skin", "a", 0}, {"imggray", "gray", "1", 0},
    {"slider", "sliderpos", "20", 0}, {"slider", "skinbg", "a", 1}, {"slider", "skin", "a", 1},
    {"slider", "bgleftmargin", "1", 1}, {"slider", "bgrightmargin", "1", 1}, {"slider", "bgtopmargin", "1", 1},
    {"slider", "bgbottommargin", "1", 1},
    {"progress", "bgskin", "a", 0}, {"progress", "posskin", "a", 0}, {"progress", "skinposx", "3", 1},
    {"progress", "min", "1", 1}, {"progress", "max", "9", 1}, {"progress", "value", "4", 1},
    {"progress", "showpercent", "1", 1}, {"progress", "progressbar", "1", 1}, {"progress", "extendtext", "x", E_FAIL},
    {"progress", "posimg_left", "3", E_FAIL},
    {"progressex", "extendtext", "x", 0}, {"progressex", "posimg_left", "3", 1}, {"progressex", "value", "4", 1},
    {"hr", "size", "2", 1}, {"hr", "style", "dashdot", 1}, {"hr", "style", "Dash", E_FAIL},
    {"hr", "style", "", E_FAIL},
    {"check", "check", "1", 1}, {"check", "skin", "a", 1}, {"check", "skin_check", "a", 1},
    {"check", "checkbox_size", "9", 1}, {"check", "checkbox_sizeH", "9", 1}, {"check", "text_spacing", "9", 1},
    {"check", "unique_id", "9", 1}, {"check", "group", "g", E_FAIL},
    {"radio", "check", "1", 1}, {"radio", "group", "g", 1}, {"radio", "skin", "a", 1},
    {"radio", "skin_check", "a", 1}, {"radio", "radiobox_size", "9", 1}, {"radio", "text_spacing", "9", 1},
    {"radio", "checkbox_size", "9", E_FAIL}, {"customradio", "group", "g", 1},
    {"customradio", "radiobox_size", "9", 1},
    {"realwnd", "skin", "a", E_FAIL}, {"text", "skin", "a", E_FAIL},
};

TEST(ControlAttributes, ResultCodes) {
    for (const AttributeCase& c : kAttributeCases) {
        for (const ControlKind& kind : kKinds) {
            if (std::string(kind.tag) != c.tag) continue;
            // A fresh control per row keeps one attribute from influencing the result of the next.
            std::unique_ptr<CZyWindow> control(kind.make());
            // The tag and attribute name are added to the failure text, because all rows share
            // this one check.
            EXPECT_EQ(c.result, control->SetAttribute(c.name, c.value, FALSE)) << c.tag << " " << c.name;
        }
    }
}

// A style other than solid is set first, so that a refused value which fell back to a solid pen
// would be noticed. Setting solid at the end shows that the pen can still be changed after a
// refusal.
TEST(ControlAttributes, LineStyleRejectionKeepsThePen) {
    CZyLine line;
    EXPECT_EQ(1, line.SetAttribute("style", "dashdotdot", FALSE));
    EXPECT_EQ(PS_DASHDOTDOT, line.GetPenStyle());
    EXPECT_EQ(E_FAIL, line.SetAttribute("style", "wavy", FALSE));
    EXPECT_EQ(PS_DASHDOTDOT, line.GetPenStyle());
    EXPECT_EQ(1, line.SetAttribute("style", "solid", FALSE));
    EXPECT_EQ(PS_SOLID, line.GetPenStyle());
}

}  // namespace
