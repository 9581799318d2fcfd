#pragma once
// Receiver of a later start's argument string, handed over to the running instance.

class ISingleInstanceAppCallback {
public:
    // `text` is NUL-terminated and valid only during the call: copy what is kept. True
    // when it was taken; false when refused, so the later start may try again.
    virtual bool OnSecondInstance(const wchar_t* text) = 0;

protected:
    ~ISingleInstanceAppCallback() {}
};
