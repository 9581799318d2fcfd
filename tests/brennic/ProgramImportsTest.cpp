// The program's load-time imports: a DLL the first frame does not need is looked up at
// its first use instead, so the loader does not map it before the program's entry (and a
// start that hands over never loads it). And its image: laid out in the file as in
// memory, so a loader can map its pages from the file as they are first used instead of
// reading every section in before the entry.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <cwctype>
#include <string>
#include <vector>

#include "support/ProgramFolder.h"

namespace {

std::wstring Lower(const char* name) {
    std::wstring text;
    for (; *name; ++name) text += static_cast<wchar_t>(std::towlower(static_cast<unsigned char>(*name)));
    return text;
}

// The DLL names of the program's import table, lower-case; empty when it cannot be read.
std::vector<std::wstring> ImportedDlls(const std::wstring& program) {
    std::vector<std::wstring> names;
    HMODULE mapped = LoadLibraryExW(program.c_str(), nullptr, LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!mapped) return names;
    const BYTE* base = reinterpret_cast<const BYTE*>(reinterpret_cast<ULONG_PTR>(mapped) & ~static_cast<ULONG_PTR>(3));
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (directory.VirtualAddress) {
        const auto* entry = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + directory.VirtualAddress);
        for (; entry->Name; ++entry) names.push_back(Lower(reinterpret_cast<const char*>(base + entry->Name)));
    }
    FreeLibrary(mapped);
    return names;
}

bool Has(const std::vector<std::wstring>& names, const wchar_t* name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

TEST(ProgramImports, DllsTheFirstFrameDoesNotNeedAreNotImported) {
    const std::vector<std::wstring> imports = ImportedDlls(ProgramFolder::BuildFolder() + L"\\quorvex.exe");
    ASSERT_FALSE(imports.empty()) << "quorvex.exe's import table not read";
    // Present where the first frame needs it: the control the other names are checked against.
    EXPECT_TRUE(Has(imports, L"user32.dll"));
    for (const wchar_t* atFirstUse : {L"shell32.dll"})
        EXPECT_FALSE(Has(imports, atFirstUse)) << "quorvex.exe imports " << atFirstUse;
}

TEST(ProgramImage, SectionsLieInTheFileAsInMemoryAndCarryNoDebugData) {
    const std::string bytes = ProgramFolder::ReadAll(ProgramFolder::BuildFolder() + L"\\quorvex.exe");
    ASSERT_GT(bytes.size(), sizeof(IMAGE_DOS_HEADER)) << "quorvex.exe not read";
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(bytes.data());
    ASSERT_LT(static_cast<size_t>(dos->e_lfanew) + sizeof(IMAGE_NT_HEADERS), bytes.size());
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(bytes.data() + dos->e_lfanew);
    const DWORD page = nt->OptionalHeader.SectionAlignment;
    EXPECT_EQ(page, nt->OptionalHeader.FileAlignment) << "sections are packed in the file: the loader copies them in";
    const auto* section = IMAGE_FIRST_SECTION(nt);
    for (WORD i = 0; i < nt->FileHeader.NumberOfSections; ++i, ++section) {
        const std::string name(reinterpret_cast<const char*>(section->Name),
                               strnlen(reinterpret_cast<const char*>(section->Name), IMAGE_SIZEOF_SHORT_NAME));
        SCOPED_TRACE(name);
        // Long section names ("/4") are those of debug data: a short name says what it holds.
        EXPECT_NE('/', name.empty() ? '/' : name[0]) << "a section of debug data is loaded with the image";
        EXPECT_NE(0u, name.rfind(".debug", 0)) << "a section of debug data is loaded with the image";
        if (section->SizeOfRawData) {
            EXPECT_EQ(0u, section->PointerToRawData % page) << "not at a page of the file";
        }
    }
}

}  // namespace
