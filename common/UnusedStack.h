#pragma once
// The calling thread's stack below the current frame holds what earlier calls left there:
// their return addresses and locals, which stay until later calls overwrite them. Code
// that reads the stack for the return addresses beneath the current call (the shell's
// session end asks whose code is beneath it) would take such a left value for a live one,
// so the places that regain control after other modules' code ran clear it.
class UnusedStack {
public:
    // How far below the caller's frame the stack is cleared.
    static const unsigned kClearedBytes = 64u * 1024u;

    // Clears the stack just below the caller's frame (never inlined into the caller).
    static void ClearBelowCaller();
};
