/*
 * Stores for each failing key the pass of its last attempt, and refuses the key only while that
 * same pass is open.
 */
#include "zywin/core/ZyRetryMemo.h"

#include "Log.h"
#include "zywin/core/ZyPaintPass.h"

bool ZyRetryMemo::MayAsk(const std::wstring& key) const {
    const unsigned long pass = ZyPaintPass::Current();
    if (!pass) return true;
    auto it = failed_.find(key);
    return it == failed_.end() || it->second != pass;
}

void ZyRetryMemo::Failed(const std::wstring& key, const std::wstring& line) {
    const unsigned long pass = ZyPaintPass::Current();
    auto it = failed_.find(key);
    if (it != failed_.end()) {
        it->second = pass;
        return;
    }
    // Only a new key gets here; after the clearing, the dropped keys count as never failed and are
    // logged again.
    if (failed_.size() >= kMaxKeys) failed_.clear();
    failed_[key] = pass;
    LOG_WARNING << line.c_str();
}

void ZyRetryMemo::Forget(const std::wstring& key) { failed_.erase(key); }

void ZyRetryMemo::Clear() { failed_.clear(); }
