/*
 * Reads one scrambled JSON file into entries and scenes, then answers which entries of a scene
 * apply at the moment of the call. Initialize loads once; further calls do nothing until
 * Uninitialize has dropped entries, scenes and context together. A question goes from the scene
 * name to its ids, from an id to the first entry carrying it, and then to that entry's conditions.
 * Context values are kept here too, and the objects inside the entries read them back through the
 * manager pointer they were given at load.
 */
#include "rcmdentry/RcmdEntryCfgMgr.h"

#include <windows.h>
#include <string.h>

#include "Log.h"
#include "ScrambledFile.h"
#include "ZyJsonEx.h"
#include "rcmdentry/JsonRead.h"

namespace opt_rcmdentry {

namespace {

// The configuration text: the descrambled content up to its first zero byte, as
// UTF-8. A missing or unreadable file gives "".
CString ReadConfigText(const wchar_t* path) {
    DWORD length = 0;
    BYTE* block = ReadScrambledFile(path, length);
    if (!block) return CString();
    const char* bytes = reinterpret_cast<const char*>(block);
    // The block need not end in a zero byte, so the search for one is bounded by its length.
    const CString text(bytes, static_cast<int>(strnlen(bytes, length)));
    LocalFree(block);
    return text;
}

}  // namespace

RcmdEntryCfgMgr::~RcmdEntryCfgMgr() { ReleaseEntries(); }

// The interface and RefImpl both have this operation; the override joins them so that both use one
// count.
int RcmdEntryCfgMgr::Release() { return cf::taskmgr::RefImpl::Release(); }

int RcmdEntryCfgMgr::AddRef() { return cf::taskmgr::RefImpl::AddRef(); }

void RcmdEntryCfgMgr::Initialize(const wchar_t* path) {
    if (loaded_) return;
    const bool success = LoadText(ReadConfigText(path));
    // A failed file is not read again until Uninitialize.
    loaded_ = true;
    LOG_DEBUG << L"RcmdEntryCfgMgr::Initialize::load cfg bSuccess=" << (success ? 1 : 0);
    // Missing, unreadable or broken: nothing is offered, and the log says why.
    if (!success)
        LOG_WARNING << L"recommended-entry configuration not loaded, no entries offered: " << (path ? path : L"(none)");
}

void RcmdEntryCfgMgr::Uninitialize() {
    // Without a load this returns early, so context values set before Initialize survive the call.
    if (!loaded_) return;
    ReleaseEntries();
    scenes_.clear();
    context_.clear();
    loaded_ = false;
}

void RcmdEntryCfgMgr::ReleaseEntries() {
    std::vector<RcmdEntryItemCfg*> entries;
    // The member list is emptied before the references go. An entry that a caller still holds
    // lives on; the manager just gives up its own reference.
    entries.swap(entries_);
    for (RcmdEntryItemCfg* entry : entries) entry->Release();
}

bool RcmdEntryCfgMgr::LoadText(const CString& text) {
    ZyJsonEx::Document document;
    if (!document.Parse(text)) return false;
    return LoadRoot(document);
}

bool RcmdEntryCfgMgr::LoadRoot(ZyJsonEx::Handle root) {
    const int version = static_cast<int>(root[L"version"].GetInt64());
    // Version 1 and lower numbers are accepted; 2 is refused before anything is stored.
    if (version > 1) return false;
    if (!LoadEntrys(root[L"entrys"])) return false;
    // If this fails, the entries already loaded stay until Uninitialize, but with no scenes no
    // question can reach them.
    return LoadScenes(root[L"scenes"]);
}

// Invalid entries are dropped one by one and the rest kept. With three elements of which one
// loads, the result is true; an empty array gives false and fails the whole load.
bool RcmdEntryCfgMgr::LoadEntrys(ZyJsonEx::Handle entrys) {
    if (!IsJsonArray(entrys)) return false;
    const int count = static_cast<int>(entrys.Size());
    bool anyValid = false;
    for (int i = 0; i < count; ++i) {
        RcmdEntryItemCfg* entry = new RcmdEntryItemCfg(this);
        if (entry->Load(entrys[i])) {
            entries_.push_back(entry);
            anyValid = true;
        } else {
            // Gives back the reference held since creation, as a rejected entry never enters the
            // list.
            entry->Release();
        }
    }
    return anyValid;
}

bool RcmdEntryCfgMgr::LoadScenes(ZyJsonEx::Handle scenes) {
    if (!IsJsonObject(scenes)) return false;
    for (auto member = scenes.FirstMember(); member; member = scenes.NextMember(member)) {
        const CString name = scenes.MemberName(member);
        if (name.IsEmpty()) continue;
        ZyJsonEx::Handle ids = scenes[static_cast<const wchar_t*>(name)];
        // A scene that is not an array is skipped without failing the load.
        if (!IsJsonArray(ids)) continue;
        std::vector<CString>& scene = scenes_[name];
        const int count = static_cast<int>(ids.Size());
        for (int i = 0; i < count; ++i) {
            const wchar_t* id = ids[i].GetString();
            // Ids are not matched with the entries here; an unknown one simply finds nothing when
            // the scene is asked for.
            if (id && *id) scene.push_back(id);
        }
    }
    return true;
}

// The result follows the order of the scene's ids, not that of the entries in the file. An id
// listed twice can give the same entry twice.
RcmdEntryCfgMgr::EntryList RcmdEntryCfgMgr::GetSceneEntrys(const wchar_t* scene) {
    EntryList list;
    if (!scene) return list;
    auto found = scenes_.find(scene);
    if (found == scenes_.end()) return list;
    for (const CString& id : found->second) {
        for (RcmdEntryItemCfg* entry : entries_) {
            if (!entry->IsId(id)) continue;
            if (entry->CheckConditions()) list.push_back(cf::taskmgr::RefPtr<RcmdEntryItemCfg>(entry));
            // The first entry with the id settles it, even when its conditions fail; a later entry
            // with the same id is not tried.
            break;
        }
    }
    return list;
}

int RcmdEntryCfgMgr::GetEntrys(const wchar_t* scene, IRcmdEntryItemCfg** entries, int capacity) {
    if (!entries || capacity <= 0) return 0;
    EntryList list = GetSceneEntrys(scene);
    int stored = 0;
    for (; stored < capacity && stored < static_cast<int>(list.size()); ++stored) {
        RcmdEntryItemCfg* entry = list[stored].Get();
        // The references in the local list end with this call, so the caller needs one of its own.
        entry->AddRef();
        entries[stored] = entry;
    }
    return stored;
}

// Checks the conditions afresh, so the count can differ from what a later GetEntrys stores.
int RcmdEntryCfgMgr::GetEntryCount(const wchar_t* scene) {
    return static_cast<int>(GetSceneEntrys(scene).size());
}

void RcmdEntryCfgMgr::SetContextInt64(const wchar_t* key, long long value) {
    CString text;
    text.Format(L"%I64d", value);
    // Through the interface, as a page module would, so an override sees it too.
    static_cast<IRcmdEntryCfgMgr*>(this)->SetContextValue(key, text);
}

void RcmdEntryCfgMgr::SetContextValue(const wchar_t* key, const wchar_t* text) {
    if (!key || !*key) return;
    // A null text is stored as "", which GetContextValue answers for an absent key as well.
    context_[key] = text ? text : L"";
}

void RcmdEntryCfgMgr::ClearContext() { context_.clear(); }

void RcmdEntryCfgMgr::RemoveContextValue(const wchar_t* key) {
    if (key) context_.erase(key);
}

CString RcmdEntryCfgMgr::GetContextValue(const wchar_t* key) {
    if (!key) return CString();
    auto found = context_.find(key);
    return found == context_.end() ? CString() : found->second;
}

IRcmdEntryCfgMgr* CreateRcmdEntryCfgMgr() { return new RcmdEntryCfgMgr; }

}  // namespace opt_rcmdentry
