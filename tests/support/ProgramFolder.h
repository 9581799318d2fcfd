#pragma once
// A private program folder for one test: a fresh temporary folder into which named
// files of the build's program folder (stand-ins, quorvex.exe, test DLLs) are copied.
// Tests then run programs from it and read the stand-ins' records without meeting
// other test programs running at the same time. Removed with its contents at the end.
#include <string>
#include <vector>

class ProgramFolder {
public:
    explicit ProgramFolder(const std::vector<std::wstring>& files = {});
    ~ProgramFolder();
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

    const std::wstring& Path() const { return path_; }
    std::wstring File(const std::wstring& relative) const { return path_ + L"\\" + relative; }
    bool Copy(const std::wstring& fileFromBuild, const std::wstring& as = std::wstring()) const;
    bool Write(const std::wstring& relative, const std::string& bytes) const;
    std::string Read(const std::wstring& relative) const;

    // The full path of the running test program, and its folder (the build's program
    // folder, or the private folder a copy runs from).
    static std::wstring ProgramPath();
    static std::wstring BuildFolder();
    // The file's bytes ("" when it cannot be opened); others may write or delete it meanwhile.
    static std::string ReadAll(const std::wstring& path);
    static bool RemoveTree(const std::wstring& path);

private:
    std::wstring path_;
};
