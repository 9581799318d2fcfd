#pragma once
// Where the running instance sends a handed-over command line: the main window.
// The text comes from another process; the target copies it and posts it to its own
// thread, and parses and acts on it only there, never inside this call.

class IHandOverTarget {
public:
    // True only when the text was taken and will be acted on: the window exists and has
    // not decided to close. False otherwise (no window yet, closing, too many waiting):
    // the sender may try again.
    virtual bool TakeCommandLine(const wchar_t* text) = 0;

protected:
    ~IHandOverTarget() {}
};
