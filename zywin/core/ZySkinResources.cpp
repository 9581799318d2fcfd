#include "zywin/core/ZySkinResources.h"

#include "Log.h"
#include "PathHelpers.h"
#include "zywin/core/VroSkinManager.h"
#include "zywin/core/ZyBmpPool.h"
#include "zywin/core/ZyColorTable.h"
#include "zywin/core/ZyJpgPool.h"
#include "zywin/core/ZyPngPool.h"
#include "zywin/core/ZyResManager.h"
#include "zywin/core/ZySkinPool.h"
#include "zywin/core/ZySkinTable.h"
#include "zywin/core/ZyString.h"
#include "zywin/core/ZyStylePool.h"

bool InitSkinResources() {
    VroSkinManager& manager = VroSkinManager::Instance();
    if (!manager.Init()) return false;  // the last error stays the cause
    ZyResManager& resources = ZyResManager::Instance();
    if (resources.GetResourceModule()) FreeLibrary(resources.GetResourceModule());
    // A second reference to the loaded skin DLL, by the path it was loaded from.
    CString path = GetModuleFilePath(manager.GetSkinModule());
    resources.SetResourceModule(path.IsEmpty() ? nullptr : LoadLibraryW(path));
    ZyString::Instance().LoadStringsXml();
    ReloadSkinResources();
    return true;
}

bool ReloadSkinResources() {
    int level = VroSkinManager::Instance().QueryColorLevel();
    ZyPngPool::Instance().Clear();
    ZyBmpPool::Instance().Clear();
    ZyJpgPool::Instance().Clear();
    ZySkinPool::Instance().Clear();
    // Styles take their colour override while they load: colour sets come first.
    ZyColorTable::Instance().LoadColorsXml(level);
    ZySkinTable::Instance().LoadSkinsXml();
    bool styles = ZyStylePool::Instance().LoadStylesXml();
    LOG_INFO << L"skin resources loaded, colour level " << level;
    return styles;
}
