#include "KIniWrapEx.h"

#include <cstring>

namespace {

// Only A to Z are folded: names written by other programs must match byte for byte otherwise.
CString AsciiLower(const CString& text) {
    CString out(text);
    for (int i = 0; i < out.GetLength(); ++i) {
        wchar_t c = out[i];
        if (c >= L'A' && c <= L'Z') out.SetAt(i, static_cast<wchar_t>(c - L'A' + L'a'));
    }
    return out;
}

}  // namespace

bool KIniWrapEx::LoadText(const char* utf8, size_t size) {
    sections_.clear();
    // A fresh text starts outside any section: keys of a broken first line must not land
    // in the last section of an earlier load.
    currentSection_.Empty();
    sectionUnknown_ = false;
    skippedLines_ = 0;
    // The text ends at the first zero byte, as a file read into a terminated buffer does.
    const void* zero = utf8 ? memchr(utf8, 0, size) : nullptr;
    if (zero) size = static_cast<size_t>(static_cast<const char*>(zero) - utf8);
    CString text(utf8, static_cast<int>(size));
    text.Replace(L'\r', L'\n');
    return ParseText(text);
}

bool KIniWrapEx::ParseText(const CString& text) {
    int pos = text.Find(L'[');
    if (pos < 0) return false;
    bool allGood = true;
    while (pos < text.GetLength()) {
        int end = text.Find(L'\n', pos);
        int next = end < 0 ? text.GetLength() : end + 1;
        // A bad line is skipped rather than ending the parse, so a save never drops
        // the sections that follow it.
        if (!ParseLine(text.Mid(pos, next - pos))) {
            allGood = false;
            ++skippedLines_;
        }
        pos = next;
    }
    return allGood;
}

bool KIniWrapEx::ParseLine(CString line) {
    line.Trim();
    line.Trim(L' ');
    if (line.IsEmpty()) return true;

    const int length = line.GetLength();
    if (line[0] == L'[' && line[length - 1] == L']') {
        CString name = line.Mid(1, length - 2);
        name.Trim(L' ');
        if (name.IsEmpty()) {
            sectionUnknown_ = true;
            return false;
        }
        currentSection_ = name;
        sectionUnknown_ = false;
        return true;
    }

    int equals = line.Find(L'=');
    if (equals < 0) return false;
    CString key = line.Left(equals);
    key.TrimRight(L' ');
    if (key.IsEmpty() || sectionUnknown_ || currentSection_.IsEmpty()) return false;
    CString value = line.Mid(equals + 1);
    value.TrimLeft(L' ');
    StoreValue(currentSection_, key, value);
    return true;
}

void KIniWrapEx::StoreValue(const CString& section, const CString& key, const CString& value) {
    sections_[AsciiLower(section)][AsciiLower(key)] = value;
}

CString KIniWrapEx::GetValue(const wchar_t* section, const wchar_t* key) const {
    auto s = sections_.find(AsciiLower(section));
    if (s == sections_.end()) return CString();
    auto k = s->second.find(AsciiLower(key));
    return k == s->second.end() ? CString() : k->second;
}

bool KIniWrapEx::SetValue(const wchar_t* section, const wchar_t* key, const wchar_t* value) {
    StoreValue(section, key, CString(value));
    return true;
}

bool KIniWrapEx::Serialize(CString& text) {
    text.Empty();
    for (const auto& section : sections_) {
        text += L'[';
        text += section.first;
        text += L"]\r\n";
        for (const auto& entry : section.second) {
            text += entry.first;
            text += L'=';
            text += entry.second;
            text += L"\r\n";
        }
    }
    return true;
}
