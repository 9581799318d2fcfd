#pragma once
// printf-style formatting with the platform's meaning, for CString and CStringA:
// in a wide format "%s"/"%c" take wide text and "%S"/"%C" narrow; in a narrow format
// the other way round; "%hs"/"%ls" (and "%ws") are explicit; "%I64d", "%I32d" and
// "%lld" are all accepted. The format is rewritten for the C library in use: the
// Windows runtime's own _vsnwprintf, or glibc when built natively for fuzzing.
#include <cstdarg>
#include <string>

class TextFormat {
public:
    enum class Runtime { Msvcrt, Glibc };
#ifdef _WIN32
    static constexpr Runtime kHost = Runtime::Msvcrt;
#else
    static constexpr Runtime kHost = Runtime::Glibc;
#endif

    // Formats into `out`; on a format the runtime refuses, `out` is emptied and false returned.
    static bool FormatV(std::wstring& out, const wchar_t* format, va_list args);
    static bool FormatV(std::string& out, const char* format, va_list args);

    // The format as the given runtime must see it. "%n" never writes: it becomes a
    // conversion that consumes its pointer and prints nothing.
    static std::wstring Translate(const wchar_t* format, Runtime runtime);
    static std::string Translate(const char* format, Runtime runtime);
};
