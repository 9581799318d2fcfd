// The imaging warm-up readies the codec on a thread of its own and leaves nothing behind
// but the loaded codec: the calling thread's COM apartment is as it was, the codec stays
// loaded after the warm-up's apartment ended, and the program's own decoding still works.
#include <gtest/gtest.h>

#include <objbase.h>

#include <memory>
#include <string>
#include <thread>

#include "ChildSuite.h"
#include "zywin/core/ZyGdiplus.h"
#include "zywin/core/ZyGdiplusToken.h"
#include "zywin/core/ZyWicDecoder.h"
#include "zywin/core/ZyWicWarmUp.h"

namespace {

TEST(ZyWicWarmUp, LeavesTheCallersApartmentAsItWas) {
    struct Case {
        const char* what;
        bool initialise;
        DWORD model;
    } cases[] = {
        {"no COM", false, COINIT_MULTITHREADED},
        {"single-threaded apartment", true, COINIT_APARTMENTTHREADED},
        {"multi-threaded apartment", true, COINIT_MULTITHREADED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool decoded = false;
        HRESULT after = E_FAIL;
        std::thread worker([&] {
            if (c.initialise) CoInitializeEx(nullptr, c.model);
            decoded = ZyWicWarmUp::Run();
            // S_FALSE: the thread's apartment still exists; S_OK: a new one (there was none).
            after = CoInitializeEx(nullptr, c.model);
            if (SUCCEEDED(after)) CoUninitialize();
            if (c.initialise) CoUninitialize();
        });
        worker.join();
        EXPECT_TRUE(decoded);
        EXPECT_EQ(c.initialise ? S_FALSE : S_OK, after);
    }
}

TEST(ZyWicWarmUp, StartsOneThreadAndWaitsForIt) {
    ZyWicWarmUp idle;
    EXPECT_TRUE(idle.Wait(0));  // never started: nothing to wait for
    ZyWicWarmUp warmUp;
    ASSERT_TRUE(warmUp.Start());
    EXPECT_TRUE(warmUp.Start());
    EXPECT_TRUE(warmUp.Wait(20000));
    EXPECT_TRUE(warmUp.Wait(0));
}

TEST(ZyWicWarmUp, CodecStaysLoaded) { EXPECT_EQ(0, RunSuiteInChild("DISABLED_InChildWicWarmUp.*")); }

TEST(DISABLED_InChildWicWarmUp, CodecStaysLoadedAndTheProgramsDecodingWorks) {
    ASSERT_EQ(nullptr, GetModuleHandleW(L"windowscodecs.dll"));
    {
        ZyWicWarmUp warmUp;
        ASSERT_TRUE(warmUp.Start());
        ASSERT_TRUE(warmUp.Wait(20000));
    }
    // The warm-up's apartment has ended; what it loaded is still there for the UI thread.
    EXPECT_NE(nullptr, GetModuleHandleW(L"windowscodecs.dll"));
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    {
        ZyGdiplusToken gdiplus;
        const std::string bytes = ReadFixture(L"half_alpha.png");
        std::unique_ptr<Gdiplus::Image> image(ZyWicDecoder::DecodePng(bytes.data(), bytes.size()));
        ASSERT_TRUE(image);
        EXPECT_EQ(4u, image->GetWidth());
    }
    CoUninitialize();
}

}  // namespace
