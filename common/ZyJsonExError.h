#pragma once
// Where and why a JSON text could not be read.

namespace ZyJsonEx {

enum ErrorCode {
    kErrorNone = 0,
    kErrorObjectStart = 1,     // an object does not start with "{"
    kErrorStringStart = 3,     // a string or key does not start with a double quote
    kErrorStringEnd = 4,       // a string is not closed before the end of the text
    kErrorNumber = 5,          // lone "-" at the end, several ".", or a run too long
    kErrorColon = 6,           // ":" missing after a key
    kErrorSeparator = 7,       // neither "," nor the closing bracket after an element
    kErrorEscape = 8,          // bad escape in a string
    kErrorValue = 9,           // a value cannot be read (or is nested too deep)
    kErrorArrayStart = 10,     // an array does not start with "["
};

class Error {
public:
    Error() = default;
    Error(int errorCode, int errorLine, int errorColumn) : code(errorCode), line(errorLine), column(errorColumn) {}
    virtual ~Error() = default;
    Error(const Error&) = default;
    Error& operator=(const Error&) = default;

    int code = kErrorNone;
    int line = -1;    // 1-based
    int column = -1;  // 1-based
};

}  // namespace ZyJsonEx
