#include "zywin/core/ZySkinTable.h"

#include "zywin/core/CZySkinBase.h"

ZySkinTable& ZySkinTable::Instance() {
    static ZySkinTable* instance = new ZySkinTable();
    return *instance;
}

CZySkinBase* ZySkinTable::GetSkin(const char* name) {
    auto it = skins_.find(name ? name : "");
    if (it == skins_.end()) return nullptr;
    it->second->EnsureLoaded();
    return it->second.get();
}

bool ZySkinTable::AddSkin(const char* name, CZySkinBase* skin) {
    std::unique_ptr<CZySkinBase> owned(skin);
    if (!skin || skins_.count(name ? name : "")) return false;
    skins_[name ? name : ""] = std::move(owned);
    return true;
}

void ZySkinTable::Clear() { skins_.clear(); }
