/*
 * Keeps the style classes read from XML and answers lookups by name. Both loaders reset the pool
 * once, then add the "class" children of each document's root, so documents add up.
 */
#include "zywin/core/ZyStylePool.h"

#include "zywin/core/ZyXmlDocuments.h"

namespace {
const UINT kStyleResource = 60001;
}  // namespace

ZyStylePool& ZyStylePool::Instance() {
    static ZyStylePool* instance = new ZyStylePool();
    return *instance;
}

// Unknown names share one default object, so a change to it shows wherever a lookup falls back.
ZyStyle* ZyStylePool::GetStyle(const char* name) {
    ZyStyle* style = styles_.Find(name);
    return style ? style : styles_.Default();
}

bool ZyStylePool::LoadStylesXml() {
    styles_.Reset();
    return ZyXmlDocuments::Visit(kStyleResource, "style",
                                 [this](const TiXmlElement& root) { styles_.LoadChildren(root, "class"); });
}

bool ZyStylePool::LoadStylesFromDocuments(const std::vector<CStringA>& documents) {
    styles_.Reset();
    return ZyXmlDocuments::Visit(documents, "style",
                                 [this](const TiXmlElement& root) { styles_.LoadChildren(root, "class"); });
}
