// The recommended-entry configuration comes from a data file a user can replace, and its
// INI place-holders and conditions read files other programs write. The input is the
// configuration text, optionally followed by "\n#INI#\n" and the text those INI files
// hold. Every scene is asked for its entries, every text list of an entry is composed
// and every action is run (program starts are only recorded).
#include <string.h>

#include <string>
#include <vector>

#include "FuzzInput.h"
#include "NativeSystem.h"
#include "ZyJsonEx.h"
#include "rcmdentry/JsonRead.h"
#include "rcmdentry/RcmdEntryCfgMgr.h"

using opt_rcmdentry::IRcmdEntryItemCfg;
using opt_rcmdentry::IsJsonArray;
using opt_rcmdentry::IsJsonObject;
using opt_rcmdentry::IStringValue;
using opt_rcmdentry::RcmdEntryCfgMgr;

namespace {

const char kIniSeparator[] = "\n#INI#\n";

// Names the harness asks for: the members of every "text_list", the scene names and the
// memory place-holders' "value_name"s, read with the same JSON reader.
struct Names {
    std::vector<CString> scenes;
    std::vector<CString> texts;
    std::vector<CString> values;
};

void CollectValueNames(ZyJsonEx::Handle value, Names& names, int depth) {
    if (depth > 32) return;
    if (IsJsonObject(value)) {
        for (auto member = value.FirstMember(); member; member = value.NextMember(member)) {
            const CString name = value.MemberName(member);
            ZyJsonEx::Handle child = value[static_cast<const wchar_t*>(name)];
            if (name == L"value_name" && child.GetString()) names.values.push_back(child.GetString());
            CollectValueNames(child, names, depth + 1);
        }
    } else if (IsJsonArray(value)) {
        for (int i = 0; i < value.Size(); ++i) CollectValueNames(value[i], names, depth + 1);
    }
}

void CollectMembers(ZyJsonEx::Handle object, std::vector<CString>& out) {
    if (!IsJsonObject(object)) return;
    for (auto member = object.FirstMember(); member; member = object.NextMember(member))
        out.push_back(object.MemberName(member));
}

Names CollectNames(const CString& text) {
    Names names;
    ZyJsonEx::Document document;
    if (!document.Parse(text)) return names;
    ZyJsonEx::Handle root = document;
    if (root.HasKey(L"scenes")) CollectMembers(root[L"scenes"], names.scenes);
    if (root.HasKey(L"entrys") && IsJsonArray(root[L"entrys"])) {
        ZyJsonEx::Handle entrys = root[L"entrys"];
        for (int i = 0; i < entrys.Size(); ++i) {
            ZyJsonEx::Handle entry = entrys[i];
            if (IsJsonObject(entry) && entry.HasKey(L"text_list"))
                CollectMembers(entry[L"text_list"], names.texts);
        }
    }
    CollectValueNames(root, names, 0);
    names.texts.push_back(L"no such text");
    names.scenes.push_back(L"no such scene");
    return names;
}

void UseEntry(IRcmdEntryItemCfg* entry, const Names& names) {
    const wchar_t* id = entry->GetId();
    if (!id || !entry->IsId(id)) __builtin_trap();
    for (const CString& name : names.texts) {
        IStringValue* value = entry->GetText(name);
        if (!value) continue;
        const wchar_t* text = value->GetText();
        if (!text) __builtin_trap();
        (void)wcslen(text);
        value->Release();
    }
    entry->CheckConditions();
    entry->Execute();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t cut = input.find(kIniSeparator);
    NativeSystem& system = TheNativeSystem();
    system.configFile = input.substr(0, cut);
    system.iniText = cut == std::string::npos ? CString() : FuzzUtf8Text(data + cut + strlen(kIniSeparator),
                                                                         size - cut - strlen(kIniSeparator));
    system.diskFree = size % 101;
    system.starts.clear();

    const Names names = CollectNames(CString(system.configFile.c_str()));
    RcmdEntryCfgMgr* manager = new RcmdEntryCfgMgr;
    // Context values as page modules put them in: numbers, texts with format signs, empty.
    const wchar_t* contextTexts[] = {L"1234567890", L"", L"%s%n%%\"\\", L"-9223372036854775808"};
    int next = 0;
    for (const CString& name : names.values) manager->SetContextValue(name, contextTexts[next++ % 4]);
    manager->SetContextInt64(L"junk_size", static_cast<long long>(size) << 40);
    manager->Initialize(L"C:\\Program Files\\quorvex\\data\\asrecommend\\quit_guide.dat");

    for (const CString& scene : names.scenes) {
        IRcmdEntryItemCfg* entries[64] = {};
        const int count = manager->GetEntrys(scene, entries, 64);
        if (count < 0 || count > 64 || count > manager->GetEntryCount(scene) + 64) __builtin_trap();
        for (int i = 0; i < count; ++i) {
            UseEntry(entries[i], names);
            entries[i]->Release();
        }
    }
    manager->Uninitialize();
    manager->Release();
    return 0;
}
