#pragma once
// The skin DLL stand-in's providers. Provider A answers the colour-level query too.
// Each records its calls; side files in the program folder change the answers:
//   nyxskin.noprovider  "a" and/or "b": DllGetClassObject refuses that provider
//   nyxskin.nolevel     exists: provider A has no colour-level interface
//   nyxskin.level       "fail": the query fails; "unwritten": it succeeds without
//                       writing the level; a number: that level (default 1)
#include <windows.h>

#include "StandinRecorder.h"
#include "zywin/core/IZySkinColorLevel.h"
#include "zywin/core/IZySkinResProvider.h"
#include "zywin/core/IZySkinResProviderB.h"

StandinRecorder& SkinRecorder();

class SkinProviderA final : public IZySkinResProvider, public IZySkinColorLevel {
public:
    SkinProviderA() : refs_(1) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE Reserved3() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved4() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved5() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved6() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved7() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved8() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetResource(LPCWSTR owner, LPCWSTR type, LPCWSTR name, void** out) override;
    HRESULT STDMETHODCALLTYPE QueryInfo(ZySkinProviderInfo* info) override;

private:
    volatile LONG refs_;
};

class SkinProviderB final : public IZySkinResProviderB {
public:
    SkinProviderB() : refs_(1) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE Reserved3() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved4() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetResource(LPCWSTR type, LPCWSTR name, void** out) override;

private:
    volatile LONG refs_;
};
