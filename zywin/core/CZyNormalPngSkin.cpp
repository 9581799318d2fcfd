#include "zywin/core/CZyNormalPngSkin.h"

#include "CString.h"
#include "zywin/core/ZySkinPool.h"

int CZyNormalPngSkin::ReadAlphaOverride(const CStringA& key) {
    const CString file = ZySkinPool::Instance().GetBaseDir() + L"data\\skin\\skincfg.ini";
    wchar_t wideKey[256] = {};
    MultiByteToWideChar(CP_ACP, 0, key.GetString(), -1, wideKey, 255);
    return static_cast<int>(GetPrivateProfileIntW(L"alpha", wideKey, 255, file));
}

bool CZyNormalPngSkin::EnsureLoaded() {
    // The override is read with each load attempt, not at every lookup of the skin.
    if (LoadBitmapOfType(L"png") && !GetExternAlphaKey().IsEmpty()) SetAlpha(ReadAlphaOverride(GetExternAlphaKey()));
    return true;
}
