#pragma once
// The cursor of one attempt to read a JSON text: position, what remains, nesting depth
// and the first error met (with its line and column).
#include "ZyJsonExError.h"

namespace ZyJsonEx {

class Reader {
public:
    // Containers nested deeper than this are refused, so hostile text cannot exhaust
    // the stack of the recursive reader (or of the destructor and writer after it).
    static const int kMaxDepth = 512;

    // `text` is zero-terminated and must outlive the reader.
    explicit Reader(const wchar_t* text);

    int Index() const { return index_; }
    int Remaining() const { return remaining_; }
    bool AtEnd() const { return remaining_ <= 0; }
    // The code unit `ahead` places after the position; 0 beyond the end.
    wchar_t Peek(int ahead = 0) const { return ahead < remaining_ ? text_[index_ + ahead] : L'\0'; }
    void Advance(int count = 1);
    // True (and consumed) when the text continues with `word`.
    bool Match(const wchar_t* word);

    // Space, TAB, LF and CR.
    void SkipBlanks();
    // Skips blanks; consumes `c` when it comes next.
    bool Expect(wchar_t c);

    // After an element: skips blanks and consumes "," (false, more follow) or `close`
    // (true). Anything else records error 7; check HasError.
    bool SeparatorOrClose(wchar_t close);

    // Records the error (the first one only) at an index; always false.
    bool FailAt(int code, int index);
    bool Fail(int code) { return FailAt(code, index_); }
    bool HasError() const { return error_.code != kErrorNone; }
    const Error& GetError() const { return error_; }

    // An optional "-" and decimal digits. Values beyond [minimum, maximum] saturate
    // there. False without an error when no digit follows the sign.
    bool ReadInteger(long long minimum, long long maximum, long long* result);

    // Open containers around the position; a container's Parse enters and leaves.
    int Depth() const { return depth_; }
    void Enter() { ++depth_; }
    void Leave() { --depth_; }

private:
    const wchar_t* text_;
    int index_ = 0;
    int remaining_ = 0;
    int depth_ = 0;
    Error error_;
};

}  // namespace ZyJsonEx
