#pragma once
// The colour sets of the current colour level by name, with a default set under "".
// Styles take the colours of the set named like them while they load, so the colour
// sets are loaded before the styles.
#include <windows.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CStringA.h"

class ZyColor;

class ZyColorTable {
public:
    static ZyColorTable& Instance();

    // The set of the name, or null.
    ZyColor* GetColor(const char* name);

    // Empties the table and loads the sets of the colour level from the colour
    // document (resource 60003) of every source; the first definition of a name wins.
    // True when a document was found.
    bool LoadColorsXml(int level);
    bool LoadColorsFromDocuments(const std::vector<CStringA>& documents, int level);

private:
    ZyColorTable();
    ZyColorTable(const ZyColorTable&) = delete;
    ZyColorTable& operator=(const ZyColorTable&) = delete;
    void Reset();

    std::map<std::string, std::unique_ptr<ZyColor>> colors_;
};
