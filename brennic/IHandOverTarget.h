#pragma once
// Where the running instance sends a handed-over command line: the main window.
// The text comes from another process; the target copies it and posts it to its own
// thread, and parses and acts on it only there, never inside this call.

class IHandOverTarget {
public:
    // True when the text was taken: it will be acted on, also when the window is made
    // only later. False when it was refused (closing, or too many waiting): logged.
    virtual bool TakeCommandLine(const wchar_t* text) = 0;

protected:
    ~IHandOverTarget() {}
};
