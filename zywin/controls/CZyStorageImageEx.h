#pragma once
// Tag "storageimageex": the file image drawn at an opacity factor of alpha / 100.
#include "zywin/controls/CZyStorageImage.h"

class CZyStorageImageEx : public CZyStorageImage {
public:
    CZyStorageImageEx() : alpha_(255) {}
    bool IsClass(const char* tag) const override { return IsTag(tag, GetClassName()); }
    const char* GetClassName() const override { return "storageimageex"; }
    HRESULT SetAttribute(const char* name, const char* value, BOOL loading) override;
    BOOL HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

    void OnPaint(HDC dc);

private:
    int alpha_;
};
