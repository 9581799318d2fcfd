#pragma once
// Where a loaded module's code lies (its image's executable sections), and whether any of
// it is beneath the calling thread's current call. Every call made from a module's code
// leaves its return address on the thread's stack until it returns, however that code
// came to run (a call from the shell, a window or dialog procedure, a timer callback, a
// message sent by another thread): a return address into the module's code on the stack
// between the current frame and the stack's base marks it as beneath. A stale value in a
// live frame can only make a module look beneath when it is not, never the reverse; the
// shell clears the stack its calls into modules and its loops' messages used once they
// returned (UnusedStack), so that such values seldom remain.
#include <windows.h>

#include <cstdint>
#include <utility>
#include <vector>

class ModuleCode {
public:
    ModuleCode() = default;
    // The executable sections of the image loaded at `module` (none for null).
    explicit ModuleCode(HMODULE module);

    bool Empty() const { return ranges_.empty(); }
    bool Contains(uintptr_t value) const;
    // True when a pointer-sized value on the calling thread's stack, from this call's
    // frame to the stack's base, is a return address into the module's code; also when
    // the thread's stack cannot be told (then nothing may count as free of it).
    bool BeneathCurrentCall() const;

private:
    // In the module's code, right after a call instruction.
    bool IsReturnAddress(uintptr_t value) const;
    // [begin, end) of an executable section.
    using Range = std::pair<uintptr_t, uintptr_t>;
    void AddSections(const BYTE* image, const IMAGE_NT_HEADERS* nt);
    const Range* RangeOf(uintptr_t value) const;

    std::vector<Range> ranges_;
};
