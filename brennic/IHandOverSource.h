#pragma once
// Where handed-over command lines come from. Once the main window has decided to close,
// it stops the source, so that no command is taken that would no longer be acted on:
// a later start then finds no instance to hand over to and waits for the next one.

class IHandOverSource {
public:
    virtual void StopHandOvers() = 0;

protected:
    ~IHandOverSource() {}
};
