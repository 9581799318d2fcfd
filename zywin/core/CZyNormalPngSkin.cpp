#include "zywin/core/CZyNormalPngSkin.h"

#include "CString.h"
#include "zywin/core/ZySkinPool.h"

int CZyNormalPngSkin::ReadAlphaOverride(const CStringA& key) {
    const CString file = ZySkinPool::Instance().GetBaseDir() + L"data\\skin\\skincfg.ini";
    return static_cast<int>(GetPrivateProfileIntW(L"alpha", FromAnsi(key), 255, file));
}

bool CZyNormalPngSkin::EnsureLoaded() {
    // The override is read with each load attempt, not at every lookup of the skin.
    if (LoadBitmapOfType(L"png") && !GetExternAlphaKey().IsEmpty()) SetAlpha(ReadAlphaOverride(GetExternAlphaKey()));
    return true;
}
