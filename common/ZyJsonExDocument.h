#pragma once
// A JSON document: owns its root value and keeps the error of the last Parse.
#include "ZyJsonExError.h"
#include "ZyJsonExHandle.h"

namespace ZyJsonEx {

class Document : public Handle {
public:
    Document() = default;
    ~Document() override;
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    // Reads a root value from the text, tried as boolean, 64-bit integer, 32-bit
    // integer, string, array and object in turn (text after the root is not looked at).
    // False leaves no root and the object attempt's error in Error.
    bool Parse(const wchar_t* text);
    // Member of the root; a document without a root gets an empty object first.
    Handle operator[](const wchar_t* key);
    using Handle::operator[];

    // Writes the root as JSON text (nothing without a root).
    bool Write(CString& text, bool pretty = false, int step = 2) const;

    ZyJsonEx::Error Error;

private:
    void DeleteRoot();
};

}  // namespace ZyJsonEx
