/*
 * Checks an INI document class from raw text through lookups to the bytes on disk. The text tests
 * load literal input and compare the serialized result, so folding, sorting and skipping show up
 * in one string. The file tests work in a ProgramFolder and compare raw file bytes, then often
 * load the saved file into a second object so that nothing left in memory can hide a loss. One
 * case runs in a child process, because it depends on the name a process gives the temporary file
 * of its first save.
 */
#include <gtest/gtest.h>
#include <shlwapi.h>

#include <memory>
#include <string>

#include "CStringA.h"
#include "KIniWrapEx.h"
#include "support/ChildProcess.h"
#include "support/ProgramFolder.h"

namespace {

// The UTF-8 signature expected at the start of saved files. It is a std::string so that kBom +
// "literal" concatenates; two bare literals could not be added.
const std::string kBom = "\xEF\xBB\xBF";

// A failed Serialize is recorded as a test failure here, yet the text is still returned, so the
// caller's comparison runs and shows what was produced.
CString Serialized(KIniWrapEx& ini) {
    CString text;
    EXPECT_TRUE(ini.Serialize(text));
    return text;
}

// Builds the expected file bytes for non-ASCII text; the length is passed along, so the result
// does not depend on finding a terminator.
std::string Utf8(const wchar_t* text) {
    CStringA bytes(text);
    return std::string(bytes.GetString(), bytes.GetLength());
}

}  // namespace

// The clean flag is the expected result of LoadText: false means something was skipped, not that
// nothing was loaded. Compare two unclosed headers: in "[a]\n[b\nk=v" the key falls to the still
// open [a], while in "[a\nk=1\n[b]\nj=2" no section is open yet, so k=1 is lost and only [b]
// remains. Names that differ only in case merge: [b] and [B] give one section with a, m and z.
TEST(KIniWrapExTest, ParsesLinesIntoLowerCasedSortedDocument) {
    struct Case {
        const char* name;
        const char* text;
        bool clean;
        const wchar_t* document;
    } cases[] = {
        {"names lower-cased, blanks around = dropped", "[Common]\nMain_Page_Show_Time = 5\n", true,
         L"[common]\r\nmain_page_show_time=5\r\n"},
        {"text before the first [ ignored", "\xEF\xBB\xBF; note\nx=1\n[a]\nk=v", true, L"[a]\r\nk=v\r\n"},
        {"CR LF and CR line ends", "[a]\r\nk=v\r\nj=w\rl=x", true, L"[a]\r\nj=w\r\nk=v\r\nl=x\r\n"},
        {"value keeps its case and later =", "[a]\na==B c", true, L"[a]\r\na==B c\r\n"},
        {"blanks inside section brackets", "[  Sec ]\n  k  =  v  \n", true, L"[sec]\r\nk=v\r\n"},
        {"section without keys is not kept", "[a]\n[b]\nk=1", true, L"[b]\r\nk=1\r\n"},
        {"later value of a key wins", "[a]\nk=1\nK=2", true, L"[a]\r\nk=2\r\n"},
        {"sections and keys in ordinal order", "[b]\nz=1\na=2\n[a]\nx=1\n[B]\nm=3", true,
         L"[a]\r\nx=1\r\n[b]\r\na=2\r\nm=3\r\nz=1\r\n"},
        {"# with = is a key line", "[a]\n#x=1", true, L"[a]\r\n#x=1\r\n"},
        {"empty value", "[a]\nk=", true, L"[a]\r\nk=\r\n"},
        {"no [ at all", "k=v\n", false, L""},
        {"blank key skipped, parsing goes on", "[a]\n = x\nk=v", false, L"[a]\r\nk=v\r\n"},
        {"comment without = skipped", "[a]\n; note\nk=v\n[b]\nj=w", false, L"[a]\r\nk=v\r\n[b]\r\nj=w\r\n"},
        {"keys under a nameless section dropped", "[a]\nk=v\n[ ]\nlost=1\n[b]\nj=w", false,
         L"[a]\r\nk=v\r\n[b]\r\nj=w\r\n"},
        {"unclosed section line skipped", "[a]\n[b\nk=v", false, L"[a]\r\nk=v\r\n"},
        {"broken first line has no section", "[a=1\n[b]\nk=v", false, L"[b]\r\nk=v\r\n"},
        {"broken first line without =", "[a\nk=1\n[b]\nj=2", false, L"[b]\r\nj=2\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new object for each case, so the expected document holds that case's text alone.
        KIniWrapEx ini;
        EXPECT_EQ(c.clean, ini.LoadText(c.text, strlen(c.text)));
        EXPECT_EQ(CString(c.document), Serialized(ini));
    }
}

TEST(KIniWrapExTest, ReloadStartsOutsideTheEarlierSection) {
    KIniWrapEx ini;
    // The lengths are byte counts without the terminator: 5 + 1 + 3 = 9 here, and 4 + 1 + 5 + 1 +
    // 3 = 14 for the next text.
    ini.LoadText("[old]\nk=1", 9);
    // The first line is an unclosed header that also contains "=". If [old] were still the current
    // section, the line could be stored there as a key; the expected text has neither that key nor
    // [old].
    ini.LoadText("[x=2\n[new]\nj=3", 14);
    EXPECT_EQ(CString(L"[new]\r\nj=3\r\n"), Serialized(ini));
}

TEST(KIniWrapExTest, TextEndsAtFirstZeroByte) {
    const char text[] = "[a]\nk=v\0[b]\nj=w";
    KIniWrapEx ini;
    // sizeof counts the literal's own terminator, so 15 bytes are passed, of which the first 7
    // come before the embedded zero. strlen would pass only those 7 and test nothing. The result
    // is still true: text behind the zero is not counted as a bad line here, whereas LoadFile
    // keeps sections that follow zero bytes.
    EXPECT_TRUE(ini.LoadText(text, sizeof(text) - 1));
    EXPECT_EQ(CString(L"[a]\r\nk=v\r\n"), Serialized(ini));
}

TEST(KIniWrapExTest, GetAndSetIgnoreCaseOfAsciiNamesOnly) {
    KIniWrapEx ini;
    // A missing section and, further down, a missing key both read as empty text, so GetValue
    // alone cannot tell them from a key with an empty value.
    EXPECT_EQ(CString(), ini.GetValue(L"none", L"key"));
    EXPECT_TRUE(ini.SetValue(L"Common", L"Key", L"Value"));
    EXPECT_EQ(CString(L"Value"), ini.GetValue(L"COMMON", L"kEY"));
    EXPECT_EQ(CString(), ini.GetValue(L"common", L"other"));
    EXPECT_TRUE(ini.SetValue(L"\x00C4rger", L"k", L"1"));  // only A to Z are folded
    EXPECT_EQ(CString(L"1"), ini.GetValue(L"\x00C4RGER", L"K"));
    // U+00C4 and U+00E4 are the two cases of one letter, but they stay different names because
    // folding leaves them alone.
    EXPECT_EQ(CString(), ini.GetValue(L"\x00E4rger", L"k"));
    // Ordinal order puts [common] first, as c is 0x63 and the other name starts with 0xC4.
    EXPECT_EQ(CString(L"[common]\r\nkey=Value\r\n[\x00C4rger]\r\nk=1\r\n"), Serialized(ini));
}

TEST(KIniWrapExFileTest, MissingFileIsCreatedWithFoldersAndLaterSaveFillsIt) {
    ProgramFolder folder;
    // Neither "data" nor "deeper" exists yet, so the load has to make both levels before it can
    // create the file.
    const std::wstring path = folder.File(L"data\\deeper\\asrecord.dat");
    KIniWrapEx ini;
    EXPECT_TRUE(ini.LoadFile(path.c_str()));
    EXPECT_TRUE(PathFileExistsW(path.c_str()));
    // The created file has no bytes at all, not even the signature; that first appears with a
    // save.
    EXPECT_EQ("", folder.Read(L"data\\deeper\\asrecord.dat"));
    EXPECT_TRUE(ini.LoadFile(path.c_str()));  // an empty file loads as an empty document
    ini.SetValue(L"Common", L"Main_Page_Show_Time", L"5");
    ASSERT_TRUE(ini.SaveFile(path.c_str()));
    EXPECT_EQ(kBom + "[common]\r\nmain_page_show_time=5\r\n", folder.Read(L"data\\deeper\\asrecord.dat"));
}

TEST(KIniWrapExFileTest, NonAsciiValuesSurviveSaveAndLoad) {
    ProgramFolder folder;
    const std::wstring path = folder.File(L"state.ini");
    // Covers characters of two and three UTF-8 bytes and a surrogate pair, which must become one
    // four-byte sequence. The spaces also end the hex escapes before them.
    const wchar_t* value = L"\x4E2D\x6587 \x00FC\x00EF \x20AC \xD83D\xDE00 Mixed Case";
    KIniWrapEx ini;
    ini.SetValue(L"s", L"\x540D\x5B57", value);
    ASSERT_TRUE(ini.SaveFile(path.c_str()));
    EXPECT_EQ(kBom + "[s]\r\n" + Utf8(L"\x540D\x5B57") + "=" + Utf8(value) + "\r\n", folder.Read(L"state.ini"));
    // A second object must get the value from the file; the first one would answer from memory.
    KIniWrapEx again;
    ASSERT_TRUE(again.LoadFile(path.c_str()));
    EXPECT_EQ(CString(value), again.GetValue(L"s", L"\x540D\x5B57"));
}

TEST(KIniWrapExFileTest, FileAboveTwoMebibytesIsRefused) {
    ProgramFolder folder;
    const std::string head = "[a]\r\nk=v\r\n";
    struct Case {
        size_t size;
        // 0x200000 is 2097152 bytes, the largest size that still loads; one byte more is refused.
        bool loads;
    } cases[] = {{0x200000, true}, {0x200001, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        // The 10 bytes of head are padded with blanks to the exact size. The blanks form one last
        // line without a line end, and that line must not make the load fail.
        ASSERT_TRUE(folder.Write(L"big.ini", head + std::string(c.size - head.size(), ' ')));
        KIniWrapEx ini;
        ini.SetValue(L"earlier", L"k", L"1");
        EXPECT_EQ(c.loads, ini.LoadFile(folder.File(L"big.ini").c_str()));
        EXPECT_EQ(CString(c.loads ? L"v" : L""), ini.GetValue(L"a", L"k"));
        EXPECT_EQ(CString(), ini.GetValue(L"earlier", L"k"));  // emptied either way
        std::unique_ptr<char[]> bytes;
        DWORD size = 0;
        if (!c.loads) {
            // LoadFile only answers true or false, so the reader is called directly to see which
            // error it leaves.
            EXPECT_FALSE(ReadWholeFile(folder.File(L"big.ini").c_str(), &bytes, &size));
            EXPECT_EQ(static_cast<DWORD>(ERROR_FILE_TOO_LARGE), GetLastError());  // the cause the log names
        }
    }
}

// A folder where the file should be is no file to read, nor one to make: the load fails
// with the system's cause and keeps nothing, and the folder stays.
TEST(KIniWrapExFileTest, FolderInPlaceOfTheFileIsRefusedWithItsCause) {
    ProgramFolder folder;
    const std::wstring path = folder.File(L"asrecord.dat");
    ASSERT_TRUE(CreateDirectoryW(path.c_str(), nullptr));
    std::unique_ptr<char[]> bytes;
    DWORD size = 0;
    EXPECT_FALSE(ReadWholeFile(path.c_str(), &bytes, &size));
    // Kept at once, because later calls can overwrite the thread's last error. The exact code is
    // left open; it only has to be a real cause and not the size limit.
    const DWORD cause = GetLastError();
    EXPECT_NE(static_cast<DWORD>(ERROR_SUCCESS), cause);
    EXPECT_NE(static_cast<DWORD>(ERROR_FILE_TOO_LARGE), cause);
    KIniWrapEx ini;
    ini.SetValue(L"earlier", L"k", L"1");
    EXPECT_FALSE(ini.LoadFile(path.c_str()));
    EXPECT_EQ(CString(), ini.GetValue(L"earlier", L"k"));
    EXPECT_TRUE(PathIsDirectoryW(path.c_str()));
}

// The state file is shared with other programs: one line this program cannot read must not
// cost the sections behind it when the file is written back.
TEST(KIniWrapExFileTest, BadLineKeepsLaterSectionsThroughSave) {
    ProgramFolder folder;
    ASSERT_TRUE(folder.Write(L"asrecord.dat", kBom +
                                                  "[common]\r\nmain_page_show_time=1\r\n"
                                                  "written by a newer program\r\n"
                                                  "[background_scan]\r\nlast_scan_time=7\r\n"
                                                  "[]\r\nunknown=1\r\n"
                                                  "[forground_ui_progress]\r\nworking=1\r\n"));
    const std::wstring path = folder.File(L"asrecord.dat");
    KIniWrapEx ini;
    // LoadFile answers true although lines were skipped, unlike LoadText, which answers false for
    // such text. The count of skipped lines is how a caller learns of them.
    ASSERT_TRUE(ini.LoadFile(path.c_str()));
    EXPECT_EQ(3, ini.SkippedLines());  // the text line, the nameless section and its key
    ini.SetValue(L"common", L"main_page_show_time", L"5");
    ASSERT_TRUE(ini.SaveFile(path.c_str()));

    KIniWrapEx again;
    ASSERT_TRUE(again.LoadFile(path.c_str()));
    EXPECT_EQ(CString(L"5"), again.GetValue(L"common", L"main_page_show_time"));
    EXPECT_EQ(CString(L"7"), again.GetValue(L"background_scan", L"last_scan_time"));
    EXPECT_EQ(CString(L"1"), again.GetValue(L"forground_ui_progress", L"working"));
    // The three named sections survive; the nameless one is not written back.
    EXPECT_EQ(3u, again.Sections().size());
}

// Zero bytes in the file (a damaged stretch, a tail never written) end neither the
// reading nor, through the next save, the sections behind them.
TEST(KIniWrapExFileTest, ZeroBytesKeepLaterSectionsThroughSave) {
    ProgramFolder folder;
    const std::string zeros(512, '\0');
    // The first run of zeros stands directly before [background_scan] with no line break between
    // them, so the header is found only if the zeros end a line. In "key=v\0alue" the value stops
    // at v and the rest is dropped.
    ASSERT_TRUE(folder.Write(L"asrecord.dat", kBom + "[common]\r\nmain_page_show_time=1\r\n" + zeros +
                                                  "[background_scan]\r\nlast_scan_time=7\r\n"
                                                  "[other]\r\nkey=v" + std::string(1, '\0') + "alue\r\n" + zeros));
    const std::wstring path = folder.File(L"asrecord.dat");
    KIniWrapEx ini;
    ASSERT_TRUE(ini.LoadFile(path.c_str()));
    EXPECT_EQ(CString(L"7"), ini.GetValue(L"background_scan", L"last_scan_time"));
    ini.SetValue(L"common", L"main_page_show_time", L"5");
    ASSERT_TRUE(ini.SaveFile(path.c_str()));
    // Only the line the zero byte broke lost its end.
    EXPECT_EQ(kBom + "[background_scan]\r\nlast_scan_time=7\r\n[common]\r\nmain_page_show_time=5\r\n"
                     "[other]\r\nkey=v\r\n",
              folder.Read(L"asrecord.dat"));
}

TEST(KIniWrapExFileTest, FailedSaveLeavesEarlierFileWhole) {
    ProgramFolder folder;
    const std::string earlier = kBom + "[a]\r\nk=earlier\r\n";
    ASSERT_TRUE(folder.Write(L"locked.ini", earlier));
    const std::wstring path = folder.File(L"locked.ini");
    // A reader that does not share deletion keeps the file from being replaced.
    HANDLE reader = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, reader);
    KIniWrapEx ini;
    ini.SetValue(L"a", L"k", L"later");
    // The new content must not touch the file until it can replace it as a whole, which the open
    // reader prevents.
    EXPECT_FALSE(ini.SaveFile(path.c_str()));
    CloseHandle(reader);
    EXPECT_EQ(earlier, folder.Read(L"locked.ini"));

    WIN32_FIND_DATAW found;
    HANDLE find = FindFirstFileW(folder.File(L"*.tmp").c_str(), &found);
    EXPECT_EQ(INVALID_HANDLE_VALUE, find) << "temporary file left behind";
    if (find != INVALID_HANDLE_VALUE) FindClose(find);

    // SaveFile does not create missing folders, whereas LoadFile does.
    EXPECT_FALSE(ini.SaveFile(folder.File(L"no such folder\\x.ini").c_str()));
    // The same object saves once the reader is gone, so the failed attempts did not cost it its
    // content.
    EXPECT_TRUE(ini.SaveFile(path.c_str()));
    EXPECT_EQ(kBom + "[a]\r\nk=later\r\n", folder.Read(L"locked.ini"));
}

// Saves to the file given, with the name the process's first save gives its temporary
// file already taken by a file held open; answers the error the failed save left.
QV_CHILD(ini_save_error_with_temp_name_taken) {
    const std::wstring path = ChildProcess::Args().at(0);
    // For process 1234 this gives x.ini.1234_1.tmp. The number belongs to the first save of a
    // process, so the body needs a fresh process, and a change to the naming scheme has to be
    // repeated here.
    const std::wstring temp = path + L"." + std::to_wstring(GetCurrentProcessId()) + L"_1.tmp";
    // Deletion is not shared, so while this handle is open the save can neither create the file
    // nor remove it.
    HANDLE holder = CreateFileW(temp.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    // Negative results mark a wrong setup (-2) or a save that succeeded (-3), so they cannot be
    // mistaken for a Windows error code.
    if (holder == INVALID_HANDLE_VALUE) return -2;
    KIniWrapEx ini;
    ini.SetValue(L"a", L"k", L"v");
    // The error is read before CloseHandle, which could change it.
    int result = ini.SaveFile(path.c_str()) ? -3 : static_cast<int>(GetLastError());
    CloseHandle(holder);
    return result;
}

// The clean-up after a failed save (deleting the temporary file it could not make)
// must not replace the cause the caller logs.
TEST(KIniWrapExFileTest, FailedSaveKeepsTheCauseAsLastError) {
    ProgramFolder folder;
    // Creating the taken name fails with ERROR_FILE_EXISTS. Deleting the held file fails with a
    // different code, which would show up here if the clean-up leaked its own error.
    EXPECT_EQ(ERROR_FILE_EXISTS, ChildProcess::Run("ini_save_error_with_temp_name_taken", {folder.File(L"x.ini")}));
}

TEST(KIniWrapExFileTest, CreateEmptyFileRefusesPathsWithoutFolder) {
    EXPECT_EQ(E_INVALIDARG, KIniWrapEx::CreateEmptyFile(nullptr));
    // A bare file name has no folder part and is refused just like a null pointer.
    EXPECT_EQ(E_INVALIDARG, KIniWrapEx::CreateEmptyFile(L"plain.ini"));
    ProgramFolder folder;
    const std::wstring path = folder.File(L"x.ini");
    EXPECT_EQ(S_OK, KIniWrapEx::CreateEmptyFile(path.c_str()));
    // The second call finds the file and reports it instead of emptying it, so an existing file
    // cannot be wiped this way.
    EXPECT_EQ(HRESULT_FROM_WIN32(ERROR_FILE_EXISTS), KIniWrapEx::CreateEmptyFile(path.c_str()));
}

TEST(KIniWrapExFileTest, ReadWholeFileAppendsTwoZeroBytes) {
    ProgramFolder folder;
    // The explicit length of 4 keeps the zero in the middle; without it the string would end after
    // "ab".
    ASSERT_TRUE(folder.Write(L"f.bin", std::string("ab\0c", 4)));
    std::unique_ptr<char[]> bytes;
    DWORD size = 0;
    ASSERT_TRUE(ReadWholeFile(folder.File(L"f.bin").c_str(), &bytes, &size));
    // The size counts the file's bytes only. The two zeros lie behind it, so the buffer holds 6
    // readable bytes.
    EXPECT_EQ(4u, size);
    EXPECT_EQ(std::string("ab\0c\0\0", 6), std::string(bytes.get(), 6));
    EXPECT_FALSE(ReadWholeFile(folder.File(L"missing.bin").c_str(), &bytes, &size));
}

TEST(KIniWrapExFileTest, ReadIniStringReadsOneValueCutAt259Characters) {
    ProgramFolder folder;
    ASSERT_TRUE(folder.Write(L"other.ini", "[Sec]\r\nkey=value\r\nlong=" + std::string(300, 'x') + "\r\n"));
    const std::wstring path = folder.File(L"other.ini");
    EXPECT_EQ(CString(L"value"), ReadIniString(path.c_str(), L"sec", L"KEY"));
    // The 300 characters in the file come back as 259, without any sign that the value was cut.
    EXPECT_EQ(259, ReadIniString(path.c_str(), L"sec", L"long").GetLength());
    EXPECT_EQ(CString(), ReadIniString(path.c_str(), L"sec", L"missing"));
    // A missing file reads as empty text, the same answer as for a missing key.
    EXPECT_EQ(CString(), ReadIniString(folder.File(L"none.ini").c_str(), L"sec", L"key"));
}
