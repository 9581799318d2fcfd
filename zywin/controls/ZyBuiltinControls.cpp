#include "zywin/controls/ZyBuiltinControls.h"

#include "zywin/controls/CZyButton.h"
#include "zywin/controls/CZyCheckBox.h"
#include "zywin/controls/CZyDialogButton.h"
#include "zywin/controls/CZyHIcon.h"
#include "zywin/controls/CZyIconWnd.h"
#include "zywin/controls/CZyImageBg.h"
#include "zywin/controls/CZyImageBtnWnd.h"
#include "zywin/controls/CZyImageEx.h"
#include "zywin/controls/CZyImageRotale.h"
#include "zywin/controls/CZyImageScroll.h"
#include "zywin/controls/CZyImageWnd.h"
#include "zywin/controls/CZyImgGray.h"
#include "zywin/controls/CZyImgbtnsized.h"
#include "zywin/controls/CZyLine.h"
#include "zywin/controls/CZyLink.h"
#include "zywin/controls/CZyMemoryImage.h"
#include "zywin/controls/CZyProgress.h"
#include "zywin/controls/CZyProgressEx.h"
#include "zywin/controls/CZyRadioBox.h"
#include "zywin/controls/CZyRealWnd.h"
#include "zywin/controls/CZyRealWnd2.h"
#include "zywin/controls/CZyRichText.h"
#include "zywin/controls/CZySelfDefineRadioBox.h"
#include "zywin/controls/CZySkinBtnWnd.h"
#include "zywin/controls/CZyStatic.h"
#include "zywin/controls/CZyStorageImage.h"
#include "zywin/controls/CZyStorageImageEx.h"
#include "zywin/controls/CZyTabCtrl.h"
#include "zywin/controls/ZySlider.h"
#include "zywin/core/ZyTagFactory.h"

namespace {

// One line per built-in control, in the order the tags are tested ("dlg" is the
// factory's own first entry). Controls with a hosted real window also give the
// operation that shows it, for the panels' ShowRealWindows.
const ZyTagTable::Entry kBuiltinControls[] = {
    {"text", ZyTagTable::New<CZyStatic>, nullptr},
    {"button", ZyTagTable::New<CZyButton>, nullptr},
    {"img", ZyTagTable::New<CZyImageWnd>, nullptr},
    {"imgbg", ZyTagTable::New<CZyImageBg>, nullptr},
    {"scrollimg", ZyTagTable::New<CZyImageScroll>, nullptr},
    {"progress", ZyTagTable::New<CZyProgress>, nullptr},
    {"progressex", ZyTagTable::New<CZyProgressEx>, nullptr},
    {"imgbtn", ZyTagTable::New<CZyImageBtnWnd>, nullptr},
    {"skinbtn", ZyTagTable::New<CZySkinBtnWnd>, nullptr},
    {"realwnd", ZyTagTable::New<CZyRealWnd>, ZyTagTable::ShowReal<CZyRealWnd>},
    {"realwnd2", ZyTagTable::New<CZyRealWnd2>, ZyTagTable::ShowReal<CZyRealWnd2>},
    {"hr", ZyTagTable::New<CZyLine>, nullptr},
    {"check", ZyTagTable::New<CZyCheckBox>, nullptr},
    {"icon", ZyTagTable::New<CZyIconWnd>, nullptr},
    // A tab control makes its pages itself, without a creator.
    {"tabctrl", ZyTagTable::New<CZyTabCtrl>, nullptr},
    {"radio", ZyTagTable::New<CZyRadioBox>, nullptr},
    {"customradio", ZyTagTable::New<CZySelfDefineRadioBox>, nullptr},
    {"richtext", ZyTagTable::New<CZyRichText>, nullptr},
    {"link", ZyTagTable::New<CZyLink>, nullptr},
    {"memimage", ZyTagTable::New<CZyMemoryImage>, nullptr},
    {"storageimage", ZyTagTable::New<CZyStorageImage>, nullptr},
    {"storageimageex", ZyTagTable::New<CZyStorageImageEx>, nullptr},
    {"imgbtnsized", ZyTagTable::New<CZyImgbtnsized>, nullptr},
    {"imggray", ZyTagTable::New<CZyImgGray>, nullptr},
    {"imgex", ZyTagTable::New<CZyImageEx>, nullptr},
    {"imgrotale", ZyTagTable::New<CZyImageRotale>, nullptr},
    {"slider", ZyTagTable::New<ZySlider>, nullptr},
    {"dlgbtn", ZyTagTable::NewWithCreator<CZyDialogButton>, nullptr},
    {"hicon", ZyTagTable::New<CZyHIcon>, nullptr},
};

}  // namespace

std::vector<std::string> ZyBuiltinControls::Tags() {
    std::vector<std::string> tags;
    for (const ZyTagTable::Entry& e : kBuiltinControls)
        if (e.create) tags.push_back(e.tag);
    return tags;
}

void ZyBuiltinControls::Register() {
    static const bool registered = [] {
        ZyTagFactory::Instance().AddAll(kBuiltinControls);
        return true;
    }();
    (void)registered;
}

// Made when the program or DLL starts, before any layout is loaded, whatever is built
// first: a layout must not lose its built-in children because no control creator exists
// yet. The build keeps this object in every binary that links the library (by this name).
extern "C" const int qv_builtin_controls_registered = (ZyBuiltinControls::Register(), 1);
