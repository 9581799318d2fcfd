#pragma once
// The process's style classes by name, with a default style under "". Elements look
// their style up at each use: a reload replaces every style object.
#include <windows.h>

#include <vector>

#include "CStringA.h"
#include "zywin/core/ZyNamedObjects.h"
#include "zywin/core/ZyStyle.h"

class ZyStylePool {
public:
    static ZyStylePool& Instance();

    // The style of the name, else the default style. Never null.
    ZyStyle* GetStyle(const char* name);

    // Empties the pool and loads the style document (resource 60001) of every source;
    // the first definition of a name wins. True when a document was found.
    bool LoadStylesXml();
    bool LoadStylesFromDocuments(const std::vector<CStringA>& documents);

private:
    ZyStylePool() = default;
    ZyStylePool(const ZyStylePool&) = delete;
    ZyStylePool& operator=(const ZyStylePool&) = delete;

    ZyNamedObjects<ZyStyle> styles_;
};
