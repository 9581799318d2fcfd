#pragma once
// The process's skins by name. The skins loader fills and empties it; painting looks
// skins up by name at each use, so a reload replaces them everywhere.
#include <windows.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CStringA.h"

class CZySkinBase;
class TiXmlElement;

class ZySkinTable {
public:
    static ZySkinTable& Instance();

    // The skin with its images loaded (as far as they exist), or null.
    CZySkinBase* GetSkin(const char* name);

    // Takes the skin; the first skin of a name wins and a later one is deleted.
    // True when the skin was added.
    bool AddSkin(const char* name, CZySkinBase* skin);
    // Deletes every skin.
    void Clear();

    // Empties the table and loads the skins document (resource 60000, "skins") of every
    // source, the skin DLL's first; a document that does not parse is skipped. True
    // when any document was found.
    bool LoadSkinsXml();
    // The same over documents in hand.
    bool LoadSkinsFromDocuments(const std::vector<CStringA>& documents);
    // Each child of a "skins" element with a "name" not yet in the table and a known
    // tag becomes a skin of that kind, loaded from the child's attributes.
    void AddSkinsFromXml(const TiXmlElement* element);

private:
    ZySkinTable() = default;
    ZySkinTable(const ZySkinTable&) = delete;
    ZySkinTable& operator=(const ZySkinTable&) = delete;

    std::map<std::string, std::unique_ptr<CZySkinBase>> skins_;
};
