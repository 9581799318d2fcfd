// Scrambled data files: marker, key, lengths, and failures that must give null.
#include <gtest/gtest.h>

#include <string>

#include "ScrambledFile.h"
#include "support/ProgramFolder.h"

namespace {

// Builds the bytes ReadScrambledFile expects: the marker in plain form, then the content with each
// byte XORed with kScrambledFileKey. XOR with the same key is its own inverse, so the reader's
// pass over the content brings back the original.
std::string Scramble(std::string content) {
    for (char& c : content) c = static_cast<char>(static_cast<unsigned char>(c) ^ kScrambledFileKey);
    return std::string(kScrambledFileMarker, kScrambledFileMarkerSize) + content;
}

class ScrambledFileTest : public testing::Test {
protected:
    // Reads the file back; the text is empty and ok false for a null block.
    bool Read(const std::wstring& name, std::string& content) {
        // An odd start value, so the zero checked after a failure must have been written by
        // ReadScrambledFile itself.
        DWORD length = 12345;
        BYTE* block = ReadScrambledFile(folder_.File(name).c_str(), length);
        content.clear();
        if (!block) {
            EXPECT_EQ(0u, length);
            return false;
        }
        // Copied by length and not up to the first zero, since a content may hold zero bytes of
        // its own.
        content.assign(reinterpret_cast<const char*>(block), length);
        EXPECT_EQ(0, block[length]) << "the block ends in a zero byte";
        // The block belongs to the caller and has to be released with LocalFree.
        LocalFree(block);
        return true;
    }

    ProgramFolder folder_;
};

}  // namespace

TEST_F(ScrambledFileTest, ContentIsDescrambled) {
    const struct {
        // A std::string and not a pointer, because the last content has a zero as its second byte;
        // its count of 15 (three odd bytes and twelve of text) keeps the rest from being cut off.
        std::string content;
    } cases[] = {
        {std::string("x")},                                        // five bytes in all
        {std::string("{\"version\":1}")},                          // lanes of four and a tail
        {std::string("abcd")},
        {std::string("\xA5\x00\xFF zero inside", 15)},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(folder_.Write(L"data.dat", Scramble(c.content)));
        std::string read;
        EXPECT_TRUE(Read(L"data.dat", read));
        EXPECT_EQ(c.content, read);
    }
}

TEST_F(ScrambledFileTest, BadFilesGiveNull) {
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"marker only", std::string(".tmp")},
        {"other marker", std::string(".tmq") + "abc"},
        {"plain text", std::string("{\"version\":1}")},
        {"shorter than the marker", std::string(".tm")},
        {"empty", std::string()},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(folder_.Write(L"bad.dat", c.bytes));
        std::string read;
        EXPECT_FALSE(Read(L"bad.dat", read)) << c.what;
    }
    std::string read;
    EXPECT_FALSE(Read(L"missing.dat", read));
    DWORD length = 5;
    EXPECT_EQ(nullptr, ReadScrambledFile(nullptr, length));
    EXPECT_EQ(nullptr, ReadScrambledFile(L"", length));
    EXPECT_EQ(0u, length);
}

TEST(ScrambledContentTest, FailedContentReadGivesNull) {
    // A pipe stands in for a file whose content cannot be read after its marker: the
    // caller must not get a zero-filled block as if the file held an empty text.
    const struct {
        const char* what;
        std::string written;
        // The size claimed for the whole file, marker included. With 20 the reader expects 16
        // bytes of content, but the pipe holds none in the first case and two in the second.
        DWORD size;
    } cases[] = {
        {"content read fails", std::string(".tmp"), 20},
        {"content read comes short", std::string(".tmp") + "ab", 20},
        {"size below the marker", std::string(".tmp") + "abcdef", 3},
    };
    for (const auto& c : cases) {
        HANDLE readEnd = nullptr, writeEnd = nullptr;
        ASSERT_TRUE(CreatePipe(&readEnd, &writeEnd, nullptr, 0));
        DWORD written = 0;
        ASSERT_TRUE(WriteFile(writeEnd, c.written.data(), static_cast<DWORD>(c.written.size()), &written, nullptr));
        // With the write end closed, a read from the drained pipe fails at once; left open, it
        // would wait forever for more bytes.
        CloseHandle(writeEnd);
        DWORD length = 7;
        EXPECT_EQ(nullptr, ReadScrambledContent(readEnd, c.size, length)) << c.what;
        EXPECT_EQ(0u, length) << c.what;
        CloseHandle(readEnd);
    }
}

TEST(DescrambleBufferTest, MatchesByteWiseXorAtEveryLengthAndAlignment) {
    // The furthest byte used is at offset 3 plus length 11, so 14 of the 16 bytes suffice. Four
    // neighbouring offsets cover each remainder modulo four, wherever the array itself starts.
    unsigned char storage[16];
    for (DWORD offset = 0; offset < 4; ++offset) {
        for (DWORD length = 1; length <= 11; ++length) {
            BYTE* buffer = storage + offset;
            // Gives eleven different bytes (1, 38, 75 and so on, wrapping past 255), so a skipped
            // or swapped byte shows.
            for (DWORD i = 0; i < length; ++i) buffer[i] = static_cast<BYTE>(i * 37 + 1);
            ASSERT_EQ(S_OK, DescrambleBuffer(buffer, length));
            for (DWORD i = 0; i < length; ++i)
                ASSERT_EQ(static_cast<BYTE>((i * 37 + 1) ^ kScrambledFileKey), buffer[i]) << offset << "/" << length;
            // Applying it twice restores the bytes.
            ASSERT_EQ(S_OK, DescrambleBuffer(buffer, length));
            for (DWORD i = 0; i < length; ++i) ASSERT_EQ(static_cast<BYTE>(i * 37 + 1), buffer[i]);
        }
    }
}

TEST(DescrambleBufferTest, NullOrEmptyBufferFails) {
    BYTE byte = 1;
    EXPECT_EQ(E_FAIL, DescrambleBuffer(nullptr, 4));
    EXPECT_EQ(E_FAIL, DescrambleBuffer(&byte, 0));
    EXPECT_EQ(1, byte);
}
