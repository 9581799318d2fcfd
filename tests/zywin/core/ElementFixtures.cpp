/*
 * Drives the element model from in-memory XML and stands in for a parent window that logs its
 * children's requests.
 */
#include "ElementFixtures.h"

#include <tinyxml.h>

#include "zywin/core/ZyColorTable.h"
#include "zywin/core/ZyStylePool.h"

void FakeContainer::PlaceChild(CZyWindow* child) {
    ++placeCount;
    // The child gets a pointer to placeArea itself, so a test sets the area beforehand.
    child->SendElementMessage(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&placeArea));
}

void FakeContainer::OnChildAttributeChanged(CZyWindow*, const char* name) { changes.push_back(name); }

int LoadFromXml(CZyObject& object, const char* xml) {
    TiXmlDocument document;
    document.Parse(xml, nullptr, TIXML_ENCODING_UTF8);
    // Text without a root element also gives -1, so Load never receives null.
    if (document.Error() || !document.RootElement()) return -1;
    return object.Load(document.RootElement());
}

void UseStyles(const char* styleXml, const char* colorsXml, int level) {
    ZyColorTable::Instance().LoadColorsFromDocuments(
        colorsXml ? std::vector<CStringA>{CStringA(colorsXml)} : std::vector<CStringA>{}, level);
    ZyStylePool::Instance().LoadStylesFromDocuments({CStringA(styleXml)});
}
