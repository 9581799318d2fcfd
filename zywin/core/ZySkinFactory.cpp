/*
 * Maps a tag to a function that makes the matching skin, through a fixed table searched from top
 * to bottom.
 */
#include "zywin/core/ZySkinFactory.h"

#include <cstring>

#include "zywin/core/CZyImageSkin.h"
#include "zywin/core/CZyJpgSkin.h"
#include "zywin/core/CZyNormalJPGSkin.h"
#include "zywin/core/CZyNormalPngSkin.h"
#include "zywin/core/CZyPngSkin.h"
#include "zywin/core/CZySkinButton.h"
#include "zywin/core/CZySkinGradation.h"
#include "zywin/core/CZySkinImgFrame.h"
#include "zywin/core/CZySkinImgHorzExtend.h"

namespace {

// Gives each skin class a function of one common type, which lets the table hold them as plain
// pointers.
template <class T>
CZySkinBase* Make() {
    return new T();
}

}  // namespace

CZySkinBase* CreateSkinByTag(const char* tag) {
    static const struct {
        const char* tag;
        CZySkinBase* (*make)();
    } kKinds[] = {
        {"imglst", Make<CZyImageSkin>},        {"imgframe", Make<CZySkinImgFrame>},
        {"button", Make<CZySkinButton>},       {"imghorzex", Make<CZySkinImgHorzExtend>},
        {"gradation", Make<CZySkinGradation>}, {"png", Make<CZyPngSkin>},
        {"jpg", Make<CZyJpgSkin>},             {"skinpng", Make<CZyNormalPngSkin>},
        {"skinjpg", Make<CZyNormalJPGSkin>},
    };
    // Comparing a null tag with strcmp would be undefined.
    if (!tag) return nullptr;
    // A skin is constructed only for the row that matches; "PNG" matches none, as case counts.
    for (const auto& kind : kKinds)
        if (std::strcmp(tag, kind.tag) == 0) return kind.make();
    return nullptr;
}
