#pragma once
// The colour sets of the current colour level by name, with a default set under "".
// Styles take the colours of the set named like them while they load, so the colour
// sets are loaded before the styles.
#include <windows.h>

#include <vector>

#include "CStringA.h"
#include "zywin/core/ZyColor.h"
#include "zywin/core/ZyNamedObjects.h"

class ZyColorTable {
public:
    static ZyColorTable& Instance();

    // The set of the name, or null.
    ZyColor* GetColor(const char* name) { return colors_.Find(name); }

    // Empties the table and loads the sets of the colour level from the colour
    // document (resource 60003) of every source; the first definition of a name wins.
    // True when a document was found.
    bool LoadColorsXml(int level);
    bool LoadColorsFromDocuments(const std::vector<CStringA>& documents, int level);

private:
    ZyColorTable() = default;
    ZyColorTable(const ZyColorTable&) = delete;
    ZyColorTable& operator=(const ZyColorTable&) = delete;
    // The "color" children of each "level" child whose "level" attribute is the level.
    void LoadLevel(const TiXmlElement& root, int level);

    ZyNamedObjects<ZyColor> colors_;
};
