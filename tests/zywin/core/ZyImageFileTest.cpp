// Image files are bounded before they are read, and the memory of unusable files is
// bounded, follows each file's rewrites and goes with the skin pool's Clear; failures of
// the moment are not taken for bad files. The memory is process-wide: each test runs in
// a copy of this program in a folder of its own, where it writes its files.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ChildSuite.h"
#include "support/ImageBytes.h"
#include "support/ProcessMemory.h"
#include "zywin/core/ZyGdiplus.h"
#include "zywin/core/ZyGdiplusToken.h"
#include "zywin/core/ZyImageFile.h"
#include "zywin/core/ZySkinPool.h"

namespace {

// The copy finds the red 4 x 2 PNG beside it as "red.png".
int RunInFolder(const char* filter) {
    ProgramFolder folder;
    if (!folder.Write(L"red.png", ReadFixture(L"dll_red.png"))) return -1;
    if (!folder.Write(L"zycore_fixtures\\grey200.jpg", ReadFixture(L"grey200.jpg"))) return -1;
    return RunSuiteInCopy(folder, L"zycore_imagefile.exe", filter);
}

std::wstring Path(const std::wstring& name) { return ProgramFolder::BuildFolder() + L"\\" + name; }

// The bytes, then zeros up to `length` bytes in all (a sparse file: nothing is written).
bool WriteImage(const std::wstring& name, const std::string& bytes, unsigned long long length = 0) {
    HANDLE file = CreateFileW(Path(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
              written == bytes.size();
    LARGE_INTEGER end = {};
    end.QuadPart = static_cast<LONGLONG>(length);
    if (ok && length > bytes.size()) ok = SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && SetEndOfFile(file);
    CloseHandle(file);
    return ok;
}

// The width of the file's image, 0 when none.
UINT DecodedWidth(const std::wstring& name) {
    std::unique_ptr<Gdiplus::Image> image(ZyImageFile::Decode(Path(name).c_str()));
    return image ? image->GetWidth() : 0;
}

std::string RedPng() { return ProgramFolder::ReadAll(Path(L"red.png")); }

std::string Garbage(size_t length) { return std::string(length, 'x'); }

HGLOBAL WINAPI NoMemory(UINT, SIZE_T) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
}

}  // namespace

TEST(ZyImageFile, FilesPastTheByteBoundAreRefusedUnread) {
    EXPECT_EQ(0, RunInFolder("DISABLED_InChildImageFile.ByteBound"));
}

TEST(ZyImageFile, UnusableFilesAreRememberedBoundedAndClearedWithThePools) {
    EXPECT_EQ(0, RunInFolder("DISABLED_InChildImageFile.Memory"));
}

TEST(ZyImageFile, SizeFoundOnlyPastTheHeadIsCheckedWhole) {
    EXPECT_EQ(0, RunInFolder("DISABLED_InChildImageFile.PastTheHead"));
}

TEST(ZyImageFile, FailuresOfTheMomentAreTriedAgain) {
    EXPECT_EQ(0, RunInFolder("DISABLED_InChildImageFile.Moment"));
}

// A sound PNG padded with zeros: at the bound it decodes; one byte past it, it is
// refused before any byte is read, logged once however often it is asked for. The small
// red PNG padded so, within the bound, draws: its tail is never read, so the process's
// peak memory does not grow by the 64 MiB of the file.
TEST(DISABLED_InChildImageFile, ByteBound) {
    ZyGdiplusToken gdiplus;
    const std::string png = ImageBytes::ZeroPng(2048, 2048);
    ASSERT_TRUE(WriteImage(L"at_bound.png", png, ZyImageFile::kMaxFileBytes));
    ASSERT_TRUE(WriteImage(L"past_bound.png", png, ZyImageFile::kMaxFileBytes + 1));
    ASSERT_TRUE(WriteImage(L"padded_red.png", RedPng(), ZyImageFile::kMaxFileBytes));
    const SIZE_T before = ProcessMemory::WorkingSet();
    EXPECT_EQ(4u, DecodedWidth(L"padded_red.png")) << "refused by its byte count";
    EXPECT_LT(ProcessMemory::PeakWorkingSet() - before, 16u << 20) << "its tail was read";
    EXPECT_EQ(2048u, DecodedWidth(L"at_bound.png"));
    const size_t lines = CountOwnLogLines("past_bound.png refused: 67174401 bytes, more than");
    for (int i = 0; i < 5; ++i) EXPECT_EQ(0u, DecodedWidth(L"past_bound.png")) << "read although past the bound";
    EXPECT_EQ(lines + 1, CountOwnLogLines("past_bound.png refused: 67174401 bytes, more than"));
}

TEST(DISABLED_InChildImageFile, Memory) {
    ZyGdiplusToken gdiplus;
    const char kUndecoded[] = " does not decode";
    // A file rewritten many times is one entry, tried once for each content.
    const size_t start = CountOwnLogLines(kUndecoded);
    for (size_t i = 1; i <= 50; ++i) {
        ASSERT_TRUE(WriteImage(L"rewritten.png", Garbage(i)));
        EXPECT_EQ(0u, DecodedWidth(L"rewritten.png"));
        EXPECT_EQ(0u, DecodedWidth(L"rewritten.png"));
    }
    EXPECT_EQ(start + 50, CountOwnLogLines(kUndecoded)) << "each content decoded once";
    EXPECT_EQ(1u, ZyImageFile::UnusableCount()) << "one file, one entry";
    ASSERT_TRUE(WriteImage(L"rewritten.png", RedPng()));
    EXPECT_EQ(4u, DecodedWidth(L"rewritten.png")) << "usable once rewritten so";

    // Many unusable files: the memory stays within its bound.
    for (size_t i = 0; i < ZyImageFile::kMaxUnusableFiles + 10; ++i) {
        const std::wstring name = L"bad" + std::to_wstring(i) + L".png";
        ASSERT_TRUE(WriteImage(name, Garbage(8)));
        EXPECT_EQ(0u, DecodedWidth(name));
        ASSERT_LE(ZyImageFile::UnusableCount(), ZyImageFile::kMaxUnusableFiles);
    }

    // Cleared with the pools: the file is tried again.
    ASSERT_TRUE(WriteImage(L"bad.png", Garbage(8)));
    EXPECT_EQ(0u, DecodedWidth(L"bad.png"));
    const size_t remembered = CountOwnLogLines(kUndecoded);
    EXPECT_EQ(0u, DecodedWidth(L"bad.png"));
    EXPECT_EQ(remembered, CountOwnLogLines(kUndecoded));
    ZySkinPool::Instance().Clear();
    EXPECT_EQ(0u, ZyImageFile::UnusableCount());
    EXPECT_EQ(0u, DecodedWidth(L"bad.png"));
    EXPECT_EQ(remembered + 1, CountOwnLogLines(kUndecoded));
}

// Memory that could not be had for a file's bytes says nothing of the file.
TEST(DISABLED_InChildImageFile, Moment) {
    ZyGdiplusToken gdiplus;
    ZyImageFile::SetAllocator(NoMemory);
    const size_t before = CountOwnLogLines("red.png not decoded for now: no memory for its 75 bytes");
    EXPECT_EQ(0u, DecodedWidth(L"red.png"));
    EXPECT_EQ(before + 1, CountOwnLogLines("red.png not decoded for now: no memory for its 75 bytes"));
    ZyImageFile::SetAllocator(nullptr);
    EXPECT_EQ(0u, ZyImageFile::UnusableCount());
    EXPECT_EQ(4u, DecodedWidth(L"red.png")) << "the file was taken for a bad one";
}

// A JPEG whose metadata runs past the head read first: its frame header is found in the
// whole file, and it decodes.
TEST(DISABLED_InChildImageFile, PastTheHead) {
    ZyGdiplusToken gdiplus;
    std::string segment = ImageBytes::Bytes({0xFF, 0xE1, 0, 0}) + std::string(40000, 'm');
    ImageBytes::Put16(segment, 2, 40002, true);
    std::string jpeg = ReadFixture(L"grey200.jpg");
    ASSERT_FALSE(jpeg.empty());
    jpeg.insert(2, segment + segment);
    ASSERT_GT(jpeg.size(), ZyImageFile::kHeadBytes);
    ASSERT_TRUE(WriteImage(L"long_metadata.jpg", jpeg));
    EXPECT_EQ(16u, DecodedWidth(L"long_metadata.jpg"));
}
