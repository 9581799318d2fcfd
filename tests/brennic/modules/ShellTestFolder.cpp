#include "ShellTestFolder.h"

#include "zywin/core/ZyResManager.h"
#include "zywin/core/ZySkinResources.h"
#include "zywin/core/ZyString.h"

namespace {

std::wstring TestProgramName() {
    const std::wstring p = ProgramFolder::ProgramPath();
    // With no separator, find_last_of gives npos, and npos + 1 wraps to 0, so the whole string is
    // kept.
    return p.substr(p.find_last_of(L"\\/") + 1);
}

// The operation of each record.
std::vector<std::wstring> OpsOf(const std::vector<StandinLog::Entry>& entries) {
    std::vector<std::wstring> ops;
    // An empty record becomes an empty string, so the result keeps one element per record.
    for (const StandinLog::Entry& e : entries) ops.push_back(e.empty() ? std::wstring() : e[0]);
    return ops;
}

}  // namespace

const std::vector<std::wstring>& ShellTestFolder::PageDlls() {
    static const std::vector<std::wstring> dlls = {L"nyxfopt.dll",  L"nyxscleaner.dll", L"nyxrubbish.dll",
                                                   L"nyxprcleaner.dll", L"nyxadgui.dll", L"nyxdefrag.dll"};
    return dlls;
}

// A file left out of the list is absent for the child, which is how a test plays a missing DLL.
ShellTestFolder::ShellTestFolder(const std::vector<std::wstring>& files) : folder_(files) {
    exe_ = TestProgramName();
    folder_.Copy(exe_);
}

HANDLE ShellTestFolder::Start(const std::string& name, const std::vector<std::wstring>& args) const {
    return ChildProcess::Start(name, args, folder_.File(exe_));
}

int ShellTestFolder::Run(const std::string& name, const std::vector<std::wstring>& args, DWORD timeoutMs) const {
    return ChildProcess::Run(name, args, timeoutMs, folder_.File(exe_));
}

bool ShellTestFolder::Side(const std::wstring& name, const std::string& text) const { return folder_.Write(name, text); }

// Answers false also when there was no such file.
bool ShellTestFolder::RemoveSide(const std::wstring& name) const { return DeleteFileW(folder_.File(name).c_str()) != FALSE; }

std::vector<std::wstring> ShellTestFolder::Ops(const std::wstring& who) const { return OpsOf(Log(who)); }

std::vector<std::wstring> ShellTestFolder::PageCalls() const {
    std::vector<std::wstring> calls;
    // This one log takes the records of all page DLLs, so it shows the order of calls between
    // modules, which the log of a single DLL cannot. The fields {Unload, nyxfopt, free} become
    // "Unload nyxfopt free".
    for (const StandinLog::Entry& e : Log(L"pages")) {
        std::wstring line;
        for (size_t i = 0; i < e.size(); ++i) line += (i ? L" " : L"") + e[i];
        calls.push_back(line);
    }
    return calls;
}

std::wstring ShellTestFolder::ChildFolder() { return ProgramFolder::BuildFolder(); }

std::vector<StandinLog::Entry> ShellTestFolder::ChildLog(const std::wstring& who) {
    return StandinLog::Read(ChildFolder(), who);
}

std::vector<std::wstring> ShellTestFolder::ChildOps(const std::wstring& who) { return OpsOf(ChildLog(who)); }

// Reads the log afresh on each call, so it can be polled. The whole name must match: "PreInitDone"
// does not count as "PreInit".
size_t ShellTestFolder::ChildCount(const std::wstring& who, const std::wstring& op) {
    size_t n = 0;
    for (const std::wstring& o : ChildOps(who)) n += o == op;
    return n;
}

// The first match wins, and names are compared exactly, including case. A missing key and an empty
// value both give an empty string.
std::string ShellTestFolder::IniValue(const std::string& text, const std::string& section, const std::string& key) {
    std::string current;
    // Left in place, the mark would stand before the first '[' and that section header would not
    // be recognised.
    size_t pos = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;  // byte-order mark
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        std::string line = text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        // A last line without a newline moves pos to the end, which stops the loop.
        pos = end == std::string::npos ? text.size() : end + 1;
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            current = line.substr(1, line.size() - 2);
        } else if (current == section && line.compare(0, key.size() + 1, key + "=") == 0) {
            // The '=' was part of the comparison, so key "a" passes over "ab=1" and takes "2" from
            // "a=2".
            return line.substr(key.size() + 1);
        }
    }
    return std::string();
}

std::string ShellTestFolder::ChildStateFile() {
    return ProgramFolder::ReadAll(ChildFolder() + L"\\data\\asrecord.dat");
}

std::string ShellTestFolder::ChildStateValue(const std::string& section, const std::string& key) {
    return IniValue(ChildStateFile(), section, key);
}

// Needs quorvex.exe in the child's folder; without it the current resources stay untouched. Mapped
// as a data file, the program runs no code, and its handle is not freed here because the resource
// manager has been given it.
bool ShellTestFolder::UseChildProgramResources() {
    HMODULE program =
        LoadLibraryExW((ChildFolder() + L"\\quorvex.exe").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!program) return false;
    ZyResManager::Instance().SetResourceModule(program);
    ZyString::Instance().LoadStringsXml();
    ReloadSkinResources();
    return true;
}
