#include "ShellTestFolder.h"

namespace {

std::wstring TestProgramName() {
    wchar_t self[MAX_PATH * 2] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH * 2);
    std::wstring p(self);
    return p.substr(p.find_last_of(L"\\/") + 1);
}

std::wstring Quote(const std::wstring& arg) { return L"\"" + arg + L"\""; }

}  // namespace

const std::vector<std::wstring>& ShellTestFolder::PageDlls() {
    static const std::vector<std::wstring> dlls = {L"nyxfopt.dll",  L"nyxscleaner.dll", L"nyxrubbish.dll",
                                                   L"nyxprcleaner.dll", L"nyxadgui.dll", L"nyxdefrag.dll"};
    return dlls;
}

ShellTestFolder::ShellTestFolder(const std::vector<std::wstring>& files) : folder_(files) {
    exe_ = TestProgramName();
    folder_.Copy(exe_);
}

HANDLE ShellTestFolder::Start(const std::string& name, const std::vector<std::wstring>& args) const {
    std::wstring exe = folder_.File(exe_);
    std::wstring cmd = Quote(exe) + L" --qv-child=" + std::wstring(name.begin(), name.end());
    for (const std::wstring& a : args) cmd += L" " + Quote(a);
    STARTUPINFOW si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    if (!CreateProcessW(exe.c_str(), &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return nullptr;
    CloseHandle(pi.hThread);
    return pi.hProcess;
}

int ShellTestFolder::Run(const std::string& name, const std::vector<std::wstring>& args, DWORD timeoutMs) const {
    HANDLE process = Start(name, args);
    if (!process) return -1;
    int code = -1;
    if (WaitForSingleObject(process, timeoutMs) == WAIT_OBJECT_0) {
        DWORD exitCode = 0;
        if (GetExitCodeProcess(process, &exitCode)) code = static_cast<int>(exitCode);
    } else {
        TerminateProcess(process, 99);
        WaitForSingleObject(process, 5000);
    }
    CloseHandle(process);
    return code;
}

bool ShellTestFolder::Side(const std::wstring& name, const std::string& text) const { return folder_.Write(name, text); }

bool ShellTestFolder::RemoveSide(const std::wstring& name) const { return DeleteFileW(folder_.File(name).c_str()) != FALSE; }

std::vector<std::wstring> ShellTestFolder::Ops(const std::wstring& who) const {
    std::vector<std::wstring> ops;
    for (const StandinLog::Entry& e : Log(who)) ops.push_back(e.empty() ? std::wstring() : e[0]);
    return ops;
}

std::vector<std::wstring> ShellTestFolder::PageCalls() const {
    std::vector<std::wstring> calls;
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

std::vector<std::wstring> ShellTestFolder::ChildOps(const std::wstring& who) {
    std::vector<std::wstring> ops;
    for (const StandinLog::Entry& e : ChildLog(who)) ops.push_back(e.empty() ? std::wstring() : e[0]);
    return ops;
}

size_t ShellTestFolder::ChildCount(const std::wstring& who, const std::wstring& op) {
    size_t n = 0;
    for (const std::wstring& o : ChildOps(who)) n += o == op;
    return n;
}

std::string ShellTestFolder::IniValue(const std::string& text, const std::string& section, const std::string& key) {
    std::string current;
    size_t pos = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;  // byte-order mark
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        std::string line = text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        pos = end == std::string::npos ? text.size() : end + 1;
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            current = line.substr(1, line.size() - 2);
        } else if (current == section && line.compare(0, key.size() + 1, key + "=") == 0) {
            return line.substr(key.size() + 1);
        }
    }
    return std::string();
}

std::string ShellTestFolder::ChildStateFile() {
    HANDLE h = CreateFileW((ChildFolder() + L"\\data\\asrecord.dat").c_str(), GENERIC_READ,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return std::string();
    std::string bytes;
    char buf[4096];
    DWORD got = 0;
    while (ReadFile(h, buf, sizeof(buf), &got, nullptr) && got > 0) bytes.append(buf, got);
    CloseHandle(h);
    return bytes;
}

std::string ShellTestFolder::ChildStateValue(const std::string& section, const std::string& key) {
    return IniValue(ChildStateFile(), section, key);
}
