#pragma once
// Fixtures of the recommended-entry tests: configuration texts written as scrambled
// data files into a private folder, INI files beside them, and a loaded manager.
#include <string>

#include "rcmdentry/RcmdEntryCfgMgr.h"
#include "support/ProgramFolder.h"

std::string Utf8(const std::wstring& text);
// A path as it stands inside a JSON string (backslashes escaped).
std::string JsonPath(const std::wstring& path);
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to);
// Writes `content` as a scrambled data file (marker, then the key-byte XOR).
bool WriteScrambledFile(const std::wstring& path, const std::string& content);

// A private folder. "$DIR$" in configuration texts stands for its path.
class RcmdFolder {
public:
    std::wstring Path() const { return folder_.Path(); }
    std::wstring File(const std::wstring& name) const { return folder_.File(name); }
    bool WriteIni(const std::wstring& name, const std::string& text) const { return folder_.Write(name, text); }
    // Writes the configuration text as "cfg.dat" and initialises the manager with it.
    void Load(opt_rcmdentry::RcmdEntryCfgMgr& manager, const std::string& json) const;
    std::string Expand(const std::string& json) const { return ReplaceAll(json, "$DIR$", JsonPath(Path())); }

private:
    ProgramFolder folder_;
};

// The ids of the scene's current list, joined by ",".
std::string SceneIds(opt_rcmdentry::RcmdEntryCfgMgr& manager, const wchar_t* scene);
// The composed text of one text list of the first entry of the scene ("(none)" when absent).
std::string SceneText(opt_rcmdentry::RcmdEntryCfgMgr& manager, const wchar_t* scene, const wchar_t* name);
