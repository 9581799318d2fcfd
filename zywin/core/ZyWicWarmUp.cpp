/*
 * Start runs the decode on a worker thread, and Wait and the destructor follow that thread through
 * its handle. The handle has no lock around it, so calls on one object must not overlap.
 */
#include "zywin/core/ZyWicWarmUp.h"

#include <objbase.h>
#include <process.h>
#include <wincodec.h>

#include "Log.h"
#include "SystemLibrary.h"
#include "zywin/core/ZyWicDecoder.h"

namespace {

// A 1x1 transparent RGBA PNG.
const unsigned char kTinyPng[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00,
    0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1f, 0x15, 0xc4, 0x89, 0x00,
    0x00, 0x00, 0x0b, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0x60, 0x00, 0x02, 0x00, 0x00, 0x05, 0x00,
    0x01, 0x7a, 0x5e, 0xab, 0x3f, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82,
};

unsigned __stdcall WarmUpThread(void*) {
    const bool decoded = ZyWicWarmUp::Run();
    LOG_INFO << L"imaging warm-up " << (decoded ? L"done" : L"failed");
    return 0;
}

}  // namespace

ZyWicWarmUp::~ZyWicWarmUp() {
    Wait(kExitWaitMs);
    // Closing the handle does not end a thread that outlasted the wait.
    if (thread_) CloseHandle(thread_);
}

bool ZyWicWarmUp::Start() {
    if (thread_) return true;
    // A failed start gives 0, so the handle stays null and a later Start tries again.
    thread_ = reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, &WarmUpThread, nullptr, 0, nullptr));
    return thread_ != nullptr;
}

bool ZyWicWarmUp::Wait(DWORD timeoutMs) { return !thread_ || WaitForSingleObject(thread_, timeoutMs) == WAIT_OBJECT_0; }

bool ZyWicWarmUp::Run() {
    // Held for the process, as the decoder's own factory holds it: the end of this
    // thread's apartment must not unload what it readied.
    if (!SystemLibrary::Load(L"windowscodecs.dll")) return false;
    // Fails when the calling thread already has an apartment of another kind; the decode then goes
    // on in that one, and the uninitialize below is skipped to keep the calls balanced.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    bool decoded = false;
    if (IWICImagingFactory* factory = ZyWicDecoder::NewFactory()) {
        if (IWICBitmapSource* source = ZyWicDecoder::OpenBgra(factory, kTinyPng, sizeof(kTinyPng))) {
            BYTE pixel[4] = {};
            // Copying forces the pixels to be decoded. One BGRA pixel takes 4 bytes, which is both
            // the stride and the buffer size.
            decoded = SUCCEEDED(source->CopyPixels(nullptr, sizeof(pixel), sizeof(pixel), pixel));
            source->Release();
        }
        factory->Release();
    }
    if (SUCCEEDED(com)) CoUninitialize();
    return decoded;
}
