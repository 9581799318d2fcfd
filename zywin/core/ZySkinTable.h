#pragma once
// The process's skins by name. The skins loader fills and empties it; painting looks
// skins up by name at each use, so a reload replaces them everywhere.
#include <windows.h>

#include <map>
#include <memory>
#include <string>

class CZySkinBase;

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

private:
    ZySkinTable() = default;
    ZySkinTable(const ZySkinTable&) = delete;
    ZySkinTable& operator=(const ZySkinTable&) = delete;

    std::map<std::string, std::unique_ptr<CZySkinBase>> skins_;
};
