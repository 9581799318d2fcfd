#pragma once
// In-memory INI document: sections of key/value pairs, section and key names stored
// lower-cased (so looked up without case), loaded from and saved to UTF-8 files.
//
// The text side (parsing, serialising) is plain C++ and builds natively too, so the
// parser can be fuzzed on Linux; the file side is Win32 and lives in KIniWrapExFile.cpp.
#include <cstddef>
#include <map>

#include "CString.h"

#ifdef _WIN32
#include <windows.h>

#include <memory>
#endif

class KIniWrapEx {
public:
    typedef std::map<CString, CString> KeyMap;
    typedef std::map<CString, KeyMap> SectionMap;

    KIniWrapEx() = default;

    // Parses INI text into the document (added to what it holds). A line that is neither
    // a section nor "key=value" is skipped; the answer is false when any line was skipped.
    virtual bool ParseText(const CString& text);
    // The document as text: "[section]" and "key=value" lines, each ended by CR LF.
    virtual bool Serialize(CString& text);
    virtual ~KIniWrapEx() = default;

    // Replaces the document by UTF-8 bytes (any text before the first "[" is ignored);
    // answers what ParseText answered.
    bool LoadText(const char* utf8, size_t size);

    // "" when the section or the key is missing.
    CString GetValue(const wchar_t* section, const wchar_t* key) const;
    bool SetValue(const wchar_t* section, const wchar_t* key, const wchar_t* value);

    const SectionMap& Sections() const { return sections_; }
    // Lines skipped as bad since the last LoadText.
    int SkippedLines() const { return skippedLines_; }

#ifdef _WIN32
    // Loads a file; a missing file is created empty (with its folders) and answers true.
    // False for a file that is larger than 2 MiB or cannot be read.
    bool LoadFile(const wchar_t* path);
    // Writes byte-order mark and text to a temporary file beside `path`, then replaces
    // `path` with it: a failed save leaves the earlier file as it was, and GetLastError()
    // gives its cause.
    bool SaveFile(const wchar_t* path);
    static HRESULT CreateEmptyFile(const wchar_t* path);
#endif

private:
    bool ParseLine(CString line);
    void StoreValue(const CString& section, const CString& key, const CString& value);

    CString currentSection_;
    // Set by a section line without a name: the keys after it belong to no known section.
    bool sectionUnknown_ = false;
    int skippedLines_ = 0;
    SectionMap sections_;
};

#ifdef _WIN32
// Reads a file of at most 2 MiB into a new buffer followed by two zero bytes; false when
// the file is missing, larger, or not read whole, with the cause as the last error
// (ERROR_FILE_TOO_LARGE for a larger file).
bool ReadWholeFile(const wchar_t* path, std::unique_ptr<char[]>* bytes, DWORD* size);
#endif

// One value of another program's INI file (at most 259 characters); "" when missing.
// The file side defines it (the native fuzz build has its own).
CString ReadIniString(const wchar_t* filePath, const wchar_t* section, const wchar_t* key);
