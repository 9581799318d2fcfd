#pragma once
// The process log of the native fuzz build: each record's expression is evaluated (so
// the sanitizers see what it reads) and the text is dropped.
#include <sstream>

class LogStream {
public:
    template <class T>
    LogStream& operator<<(const T& value) {
        out_ << value;
        return *this;
    }

private:
    std::wostringstream out_;
};

#define LOG_DEBUG LogStream()
#define LOG_INFO LogStream()
#define LOG_WARNING LogStream()
#define LOG_ERROR LogStream()
#define LOG_FATAL LogStream()
