#pragma once
// Paint passes: a window's painting of its elements, in which one skin or image may be
// drawn by many elements. What is asked for again after a failure of the moment (a DPI
// variant's file that could not be opened, a bitmap the system did not give) is asked for
// once a pass (ZyRetryMemo): the elements after the first see that attempt's outcome.
// Outside any pass every use is its own. One attempt at a held file costs about six
// drawings of a small skin under Wine (about 180 us against 30 us), so a menu of five
// icons of one strip would pay it five times a paint without the pass.
class ZyPaintPass {
public:
    // A pass on this thread for the scope's lifetime; a scope inside another is part of it.
    class Scope {
    public:
        Scope();
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };

    // The number of this thread's open pass (each pass has its own), 0 outside any.
    static unsigned long Current();
};
