/*
 * Turns readable configuration text into a scrambled data file, has a manager load it, and reads
 * the results back as UTF-8 so that tests can compare them with plain literals. Load expands the
 * folder place-holder, writes the file and initialises the manager; SceneIds and SceneText then
 * query that manager, so they come after it.
 */
#include "RcmdTestFiles.h"

#include <windows.h>

#include "ScrambledFile.h"

std::string Utf8(const std::wstring& text) {
    if (text.empty()) return std::string();
    // The first call only measures and the second fills the buffer. The length is passed
    // explicitly, so no terminating null is counted; a length of 0 would be an error, hence the
    // early return.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string out(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), &out[0], size, nullptr, nullptr);
    return out;
}

std::string JsonPath(const std::wstring& path) { return ReplaceAll(Utf8(path), "\\", "\\\\"); }

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    // The search goes on behind the inserted text. When "\" becomes "\\", it would otherwise find
    // its own output again and never end. `from` must not be empty.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

bool WriteScrambledFile(const std::wstring& path, const std::string& content) {
    std::string bytes(kScrambledFileMarker, kScrambledFileMarkerSize);
    std::string body = content;
    // XOR with the same key undoes itself, so the reader's descrambling routine also does the
    // scrambling. The marker is put in front unchanged, outside the scrambled part.
    if (!body.empty()) DescrambleBuffer(reinterpret_cast<BYTE*>(&body[0]), static_cast<DWORD>(body.size()));
    bytes += body;
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const BOOL ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    // A write that stored fewer bytes than asked counts as a failure too.
    return ok && written == bytes.size();
}

void RcmdFolder::Load(opt_rcmdentry::RcmdEntryCfgMgr& manager, const std::string& json) const {
    const std::wstring path = File(L"cfg.dat");
    WriteScrambledFile(path, Expand(json));
    manager.Initialize(path.c_str());
}

std::string SceneIds(opt_rcmdentry::RcmdEntryCfgMgr& manager, const wchar_t* scene) {
    std::string ids;
    for (const auto& entry : manager.GetSceneEntrys(scene)) {
        if (!ids.empty()) ids += ",";
        ids += Utf8(entry->GetId());
    }
    return ids;
}

std::string SceneText(opt_rcmdentry::RcmdEntryCfgMgr& manager, const wchar_t* scene, const wchar_t* name) {
    // The list is kept in a variable because it holds the references that keep the first entry
    // alive during the calls below.
    const auto entries = manager.GetSceneEntrys(scene);
    if (entries.empty()) return "(no entry)";
    opt_rcmdentry::IStringValue* text = entries.front()->GetText(name);
    if (!text) return "(none)";
    // The characters belong to the string object, so they are copied before it is released.
    const std::string result = Utf8(text->GetText());
    text->Release();
    return result;
}
