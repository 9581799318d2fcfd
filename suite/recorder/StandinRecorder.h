#pragma once
// Shared by every stand-in of the suite's sibling DLLs and programs: each call the
// shell makes is appended as one line to "log\standin_<who>.log" in the program
// folder (the folder of the stand-in's own module), so tests can read what was asked.
// Line format (UTF-8, CR LF): operation, then each argument, separated by TAB.
#include <windows.h>
#include <string>
#include <vector>

class StandinRecorder {
public:
    // module: the stand-in's own module (NULL for the process's exe).
    StandinRecorder(const wchar_t* who, HMODULE module);

    void Record(const std::wstring& operation, const std::vector<std::wstring>& args = {}) const;

    // True when the program folder holds a side file of this name: tests drop such
    // files to make a stand-in refuse or fail.
    bool SideFileExists(const wchar_t* name) const;
    std::wstring SideFileText(const wchar_t* name) const;

    const std::wstring& ProgramFolder() const { return folder_; }

private:
    std::wstring who_;
    std::wstring folder_;
};
