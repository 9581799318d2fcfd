#pragma once
// A recommended-entry configuration: the valid entries of one scrambled JSON file,
// its scenes (named lists of entry ids) and the context values that page modules
// put in for the memory place-holders.
#include <map>
#include <vector>

#include "CString.h"
#include "cf/taskmgr/RefImpl.h"
#include "cf/taskmgr/RefPtr.h"
#include "rcmdentry/IRcmdEntryCfgMgr.h"
#include "rcmdentry/IRcmdEntryContext.h"
#include "rcmdentry/RcmdEntryItemCfg.h"

namespace opt_rcmdentry {

class RcmdEntryCfgMgr : public IRcmdEntryCfgMgr, public cf::taskmgr::RefImpl, public IRcmdEntryContext {
public:
    using EntryList = std::vector<cf::taskmgr::RefPtr<RcmdEntryItemCfg>>;

    RcmdEntryCfgMgr() = default;
    ~RcmdEntryCfgMgr() override;
    RcmdEntryCfgMgr(const RcmdEntryCfgMgr&) = delete;
    RcmdEntryCfgMgr& operator=(const RcmdEntryCfgMgr&) = delete;

    int Reserved() override { return 1; }
    int Release() override;
    int AddRef() override;
    void Initialize(const wchar_t* path) override;
    void Uninitialize() override;
    int GetEntrys(const wchar_t* scene, IRcmdEntryItemCfg** entries, int capacity) override;
    int GetEntryCount(const wchar_t* scene) override;
    void SetContextInt64(const wchar_t* key, long long value) override;
    void SetContextValue(const wchar_t* key, const wchar_t* text) override;
    void ClearContext() override;
    void RemoveContextValue(const wchar_t* key) override;

    CString GetContextValue(const wchar_t* key) override;

    // The scene's entries whose conditions hold now, each with its own reference.
    EntryList GetSceneEntrys(const wchar_t* scene);
    bool IsLoaded() const { return loaded_; }

private:
    bool LoadText(const CString& text);
    bool LoadRoot(ZyJsonEx::Handle root);
    bool LoadEntrys(ZyJsonEx::Handle entrys);
    bool LoadScenes(ZyJsonEx::Handle scenes);
    void ReleaseEntries();

    bool loaded_ = false;
    std::vector<RcmdEntryItemCfg*> entries_;  // one reference each
    std::map<CString, std::vector<CString>> scenes_;
    std::map<CString, CString> context_;
};

// A new, empty manager holding one reference that the caller owns: what the page-
// module host hands to page modules.
IRcmdEntryCfgMgr* CreateRcmdEntryCfgMgr();

}  // namespace opt_rcmdentry
