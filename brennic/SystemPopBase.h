#pragma once
// One pop-up run of the shell, in the slot order other pop-up kinds share.
class SystemPopBase {
public:
    virtual int Reserved0(int) { return 1; }
    virtual int Reserved1() { return 1; }
    // Shows the pop-up modally; its end code.
    virtual int Show() = 0;
    // 0 before Show, 1 after a result of 1, 2 after any other result.
    virtual int GetState() = 0;
    virtual int GetId() = 0;
    virtual ~SystemPopBase() {}
};
