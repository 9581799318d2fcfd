/*
 * Parses one XML element, has the factory pick the skin class by its tag, and loads it with GDI+
 * already started; the caller owns it.
 */
#include "SkinFixtures.h"

#include <tinyxml.h>

#include "zywin/core/ZySkinFactory.h"

std::unique_ptr<CZySkinBase> MakeSkin(const char* xml) {
    EnsureGdiplus();
    TiXmlDocument document;
    document.Parse(xml, nullptr, TIXML_ENCODING_UTF8);
    const TiXmlElement* root = document.RootElement();
    if (document.Error() || !root) return nullptr;
    std::unique_ptr<CZySkinBase> skin(CreateSkinByTag(root->Value()));
    if (!skin) return nullptr;
    skin->Load(root);
    skin->EnsureLoaded();
    return skin;
}
