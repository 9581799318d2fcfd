#pragma once
// A hand-over as the tests read it on their own: the text a WM_COPYDATA message carries and
// the page-module host's table of page DLLs, written and copied here apart from the
// program's reader of a hand-over and its page lookups, so that a check built on them
// catches a program that reads the text short or shows a page it has no DLL for. Free of
// system calls: the native fuzz targets use it too.
#include <stddef.h>
#include <stdint.h>

#include <string>

class HandOverOracle {
public:
    struct Page {
        const wchar_t* id;
        const wchar_t* dll;
    };

    // The message's dwData of a hand-over, and the most code units one carries: a process
    // command line holds at most 32767 characters, then its NUL.
    static const uintptr_t kDataId = 153;
    static const size_t kMaxUnits = 32768;

    // The text of a message of `bytes` bytes at `data`: UTF-16 little-endian, its whole
    // two-byte units up to the first NUL (an odd last byte is no unit). False (text empty)
    // for another dwData, more than kMaxUnits units, or a count of bytes without the bytes.
    static bool Text(uintptr_t dataId, const void* data, size_t bytes, std::wstring& text);

    // The pages the host has a DLL for, in its table's order.
    static const Page* Begin();
    static const Page* End();
    // The page of exactly this id; null when no DLL supplies it.
    static const Page* Find(const std::wstring& id);
    // The page whose id is this one in any ASCII case: how the main window finds a page it
    // has made. Null for none.
    static const Page* FindAnyCase(const std::wstring& id);
    // Whether `loaded` names this page's DLL: a file name, in any ASCII case (the system
    // finds a file whatever the case of its name).
    static bool IsPageDll(const Page& page, const std::wstring& loaded);
};
