#pragma once
// A private program folder for shell tests: a copy of this test program sits in it next
// to the stand-ins, and child bodies run from that copy. The shell code under test then
// finds its program directory there: page DLLs, sibling programs, the state file and
// the log, apart from every other test.
#include <windows.h>

#include <string>
#include <vector>

#include "support/ChildProcess.h"
#include "support/ProgramFolder.h"
#include "support/StandinLog.h"

class ShellTestFolder {
public:
    // files: names in the build's program folder to copy in beside the test program.
    explicit ShellTestFolder(const std::vector<std::wstring>& files = {});

    // Runs the child body `name` from the copy; its exit code, -1 when it did not end in time.
    int Run(const std::string& name, const std::vector<std::wstring>& args = {}, DWORD timeoutMs = 60000) const;
    HANDLE Start(const std::string& name, const std::vector<std::wstring>& args = {}) const;

    // A side file that changes a stand-in's behaviour.
    bool Side(const std::wstring& name, const std::string& text = std::string()) const;
    bool RemoveSide(const std::wstring& name) const;

    std::vector<StandinLog::Entry> Log(const std::wstring& who) const { return StandinLog::Read(Path(), who); }
    // The operations of a stand-in's records, in order.
    std::vector<std::wstring> Ops(const std::wstring& who) const;
    // The shared log of the six page DLLs, each record as "<op> <dll> <args...>" in call order.
    std::vector<std::wstring> PageCalls() const;

    // A value of INI text as the state file holds it ("" when missing); names lower-case.
    static std::string IniValue(const std::string& text, const std::string& section, const std::string& key);
    // The state file's text ("" when missing).
    std::string StateFile() const { return folder_.Read(L"data\\asrecord.dat"); }
    bool WriteStateFile(const std::string& text) const { return folder_.Write(L"data\\asrecord.dat", text); }

    const std::wstring& Path() const { return folder_.Path(); }
    std::wstring File(const std::wstring& relative) const { return folder_.File(relative); }
    const ProgramFolder& Folder() const { return folder_; }

    static const std::vector<std::wstring>& PageDlls();

    // Inside a child body: the folder it runs from, and a stand-in's operations there.
    static std::wstring ChildFolder();
    static std::vector<std::wstring> ChildOps(const std::wstring& who);
    static std::vector<StandinLog::Entry> ChildLog(const std::wstring& who);
    // The state file's text in the child's folder ("" when missing).
    static std::string ChildStateFile();
    static std::string ChildStateValue(const std::string& section, const std::string& key);
    // Counts a stand-in's records of one operation.
    static size_t ChildCount(const std::wstring& who, const std::wstring& op);
    // Inside a child body: the program's own resources stand where the skin DLL would
    // (its strings and skins loaded from the copy of quorvex.exe); false when it did not load.
    static bool UseChildProgramResources();

private:
    ProgramFolder folder_;
    std::wstring exe_;
};

// Checks inside a child body: a failed check ends the child with its line number, which
// the parent's EXPECT_EQ(0, ...) then shows.
#define CHILD_CHECK(cond)                                                       \
    do {                                                                        \
        if (!(cond)) {                                                          \
            fprintf(stderr, "child check failed at line %d: %s\n", __LINE__, #cond); \
            return __LINE__;                                                    \
        }                                                                       \
    } while (0)
