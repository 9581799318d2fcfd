/*
 * Runs a target on its seeds and then on mutated inputs until the time is up, watching for faults,
 * hangs and GDI objects or windows left behind. Run installs the exception handler and the
 * watchdog thread, then loops: Mutate builds an input, and RunOne writes it to disk, runs it and
 * compares the object counts. The handler and the watchdog learn from a nonzero inputStart_ that
 * an input is running. A fault is recorded and passed on, while a hang ends the process with code
 * 3.
 */
#include "MutationDriver.h"

#include <stdio.h>
#include <stdlib.h>

#include <algorithm>

#include "recorder/ProcessResources.h"
#include "support/ProgramFolder.h"

namespace {

// The exception callback gets no user pointer, so it finds the driver here. That allows one
// running driver per process.
MutationDriver* g_running = nullptr;

// An unset variable and one too long for the buffer both give an empty text: for the latter the
// call returns the size it needs, which is past 1024.
std::wstring EnvText(const wchar_t* name) {
    wchar_t value[1024] = {};
    const DWORD length = GetEnvironmentVariableW(name, value, 1024);
    return length > 0 && length < 1024 ? std::wstring(value, length) : std::wstring();
}

// Each char becomes one wide character with no code page conversion, so this suits ASCII names.
std::wstring Widen(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// Replaces an existing file. A short write counts as a failure.
bool WriteBytes(const std::wstring& path, const std::string& bytes) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const BOOL ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    return ok && written == bytes.size();
}

// Exceptions that end a program: anything else (C++ exceptions, debugger notices) passes.
bool IsFatal(DWORD code) {
    switch (code) {
        case EXCEPTION_ACCESS_VIOLATION:
        case EXCEPTION_STACK_OVERFLOW:
        case EXCEPTION_ILLEGAL_INSTRUCTION:
        case EXCEPTION_PRIV_INSTRUCTION:
        case EXCEPTION_INT_DIVIDE_BY_ZERO:
        case EXCEPTION_ARRAY_BOUNDS_EXCEEDED:
        case EXCEPTION_IN_PAGE_ERROR:
        case 0xC0000374:  // heap corruption
        case 0xC0000409:  // fast fail
            return true;
        default:
            return false;
    }
}

// Limits of 32-bit parsing and forms a parser may read differently: 2147483647 and -2147483648 are
// the ends of the signed range, and 4294967296 is one past the unsigned one.
const char* const kEdgeNumbers[] = {"0",          "-1",          "1",  "-0",    "2147483647", "-2147483648",
                                    "4294967296", "99999999999", "65535", "1e9", "0x7F",      "00000000000000000001"};
// Its length is taken with strlen, so a zero byte added here would cut off whatever follows it.
const char* const kEdgeBytes = "<>\"'/=,-|%#&;!?[] \t\n\x01\xff\xc3";

// A seed no earlier run had: the clock and the process id, mixed (splitmix64).
uint64_t FreshSeed() {
    LARGE_INTEGER now = {};
    QueryPerformanceCounter(&now);
    uint64_t z = static_cast<uint64_t>(now.QuadPart) ^ (static_cast<uint64_t>(GetCurrentProcessId()) << 40) ^
                 GetTickCount();
    z += 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

// Unset, unreadable, zero and negative values all give 20 seconds; "5s" reads as 5.
DWORD MutationSeconds() {
    const std::wstring text = EnvText(L"QV_MUTATION_SECONDS");
    const long seconds = text.empty() ? 0 : wcstol(text.c_str(), nullptr, 10);
    return seconds > 0 ? static_cast<DWORD>(seconds) : 20;
}

MutationDriver::MutationDriver(const MutationTarget& target, const std::wstring& artifactDir)
    : target_(target), artifactDir_(artifactDir) {
    const std::wstring seed = EnvText(L"QV_MUTATION_SEED");
    state_ = seed.empty() ? FreshSeed() : wcstoull(seed.c_str(), nullptr, 10);
    // Zero is the one state the generator can't leave, as shifts and XORs of zero stay zero. A
    // seed text without digits ends up here too.
    if (state_ == 0) state_ = 1;
    CreateDirectoryW(artifactDir_.c_str(), nullptr);
}

MutationDriver::~MutationDriver() {
    // The watchdog reads this object and the runner_ handle, so it must have ended before either
    // goes away. The event is set first, or the wait would never return.
    if (stop_) {
        SetEvent(stop_);
        WaitForSingleObject(watchdog_, INFINITE);
        CloseHandle(watchdog_);
        CloseHandle(stop_);
    }
    if (runner_) CloseHandle(runner_);
    if (handler_) RemoveVectoredExceptionHandler(handler_);
    g_running = nullptr;
}

// A 64-bit xorshift step: the same seed gives the same sequence, which is what makes a run
// repeatable. From state 1 the three lines give 8193, 8257 and 1082269761. An added or removed
// call shifts every later choice, so old seeds then lead to other inputs.
uint64_t MutationDriver::Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return state_;
}

// Applies one to four edits to a copy of the base. An edit that finds nothing to work on, such as
// a flip at the very end, is skipped, so the result can equal the base. The list of seeds must not
// be empty, since its size is a divisor.
std::string MutationDriver::Mutate(const std::string& base) {
    std::string s = base;
    const int edits = 1 + static_cast<int>(Next() % 4);
    for (int e = 0; e < edits; ++e) {
        // The position may equal the size, which lets insertions append. For 10 bytes it is 0 to
        // 10 and the span 1 to 10; the span may reach past the end, which substr and erase cut
        // short.
        const size_t at = s.empty() ? 0 : Next() % (s.size() + 1);
        const size_t span = s.empty() ? 0 : 1 + Next() % std::min<size_t>(s.size(), 64);
        switch (Next() % 9) {
            case 0:  // a bit flipped
                if (at < s.size()) s[at] = static_cast<char>(s[at] ^ (1 << (Next() % 8)));
                break;
            case 1:  // a byte that matters to the syntax
                if (at < s.size()) s[at] = kEdgeBytes[Next() % strlen(kEdgeBytes)];
                else s += kEdgeBytes[Next() % strlen(kEdgeBytes)];
                break;
            case 2:
            case 3:  // a token of the documents' language
                if (!target_.dictionary.empty()) s.insert(at, target_.dictionary[Next() % target_.dictionary.size()]);
                break;
            case 4:  // a range deleted
                if (at < s.size()) s.erase(at, span);
                break;
            case 5:  // a range repeated
                if (at < s.size()) {
                    // Copied out first because s changes in the loop. "abcd" with position 1, span
                    // 2 and 3 times becomes "abcbcbcbcd".
                    const std::string part = s.substr(at, span);
                    const int times = 1 + static_cast<int>(Next() % 8);
                    for (int i = 0; i < times; ++i) s.insert(at, part);
                }
                break;
            case 6: {  // a number replaced by an edge value
                // The search goes forward from the position, so a number may be hit in its middle:
                // with "120" entered at the 2, "-1" gives "1-1".
                size_t digit = s.find_first_of("0123456789", at);
                if (digit == std::string::npos) break;
                size_t end = s.find_first_not_of("0123456789", digit);
                if (end == std::string::npos) end = s.size();
                s.replace(digit, end - digit, kEdgeNumbers[Next() % (sizeof(kEdgeNumbers) / sizeof(*kEdgeNumbers))]);
                break;
            }
            case 7: {  // a part of another seed spliced in
                const std::string& other = target_.seeds[Next() % target_.seeds.size()];
                if (other.empty()) break;
                const size_t from = Next() % other.size();
                s.insert(at, other.substr(from, 1 + Next() % 256));
                break;
            }
            case 8: {  // a range wrapped in deep nesting (shallow mostly, now and then very deep)
                // Seven times in eight the depth is 1 to 80, otherwise 1000 to 20999, which is
                // meant to strain recursive code.
                const int depth = (Next() % 8 == 0) ? 1000 + static_cast<int>(Next() % 20000) : 1 + static_cast<int>(Next() % 80);
                const std::string& tag = target_.dictionary.empty() ? std::string("<x>") : target_.dictionary[0];
                // The element name is cut from the first dictionary token, so "<dlg width=" gives
                // "dlg". A token that does not begin a tag gives "x".
                std::string name = tag.size() > 2 && tag[0] == '<' ? tag.substr(1, tag.find_first_of(" >/") - 1) : "x";
                std::string open, close;
                for (int i = 0; i < depth; ++i) {
                    open += "<" + name + ">";
                    close += "</" + name + ">";
                }
                const size_t end = std::min(s.size(), at + span);
                // The closing tags go in first: inserting the opening ones earlier in the text
                // would move the end position.
                s.insert(end, close);
                s.insert(at, open);
                break;
            }
        }
    }
    // The size bound keeps each input quick; deep nesting is allowed past it once.
    if (s.size() > target_.maxInputSize * 8) s.resize(target_.maxInputSize * 8);
    return s;
}

// One file per target and kind, so a later save of the same kind replaces the earlier: target
// "layout" and kind "hang" give layout-hang.txt.
void MutationDriver::Save(const char* kind, const std::string& input) const {
    WriteBytes(artifactDir_ + L"\\" + Widen(target_.name) + L"-" + Widen(kind) + L".txt", input);
}

DWORD WINAPI MutationDriver::Watchdog(void* param) {
    auto* self = static_cast<MutationDriver*>(param);
    // The wait doubles as the polling interval: it times out every 100 ms for a check and ends at
    // once when the destructor sets the event.
    while (WaitForSingleObject(self->stop_, 100) == WAIT_TIMEOUT) {
        const DWORD start = self->inputStart_;
        const DWORD elapsed = GetTickCount() - start;
        if (start && self->current_ && self->PastTimeBound(elapsed)) {
            self->Save("hang", *self->current_);
            printf("mutation %s: input %ld passed its time bound of %lu ms (%llu ms of processor time, %lu ms in all); "
                   "saved as %s-hang.txt\n",
                   self->target_.name.c_str(), self->inputNumber_, self->target_.timeBoundMs,
                   static_cast<unsigned long long>(self->RunnerCpuMs() - self->inputCpuStart_), elapsed,
                   self->target_.name.c_str());
            // TerminateProcess runs no destructors and flushes no streams, so the message would be
            // lost without this.
            fflush(stdout);
            TerminateProcess(GetCurrentProcess(), 3);
        }
    }
    return 0;
}

// Kernel plus user time of the thread that called Run, readable from the watchdog. FILETIME counts
// in 100 ns, hence the division by 10000.
uint64_t MutationDriver::RunnerCpuMs() const {
    FILETIME created, exited, kernel, user;
    if (!runner_ || !GetThreadTimes(runner_, &created, &exited, &kernel, &user)) return 0;
    const auto ticks = [](const FILETIME& t) { return (static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
    return (ticks(kernel) + ticks(user)) / 10000;
}

// Processor time decides first, so that a busy machine does not make a quick input look hung. With
// a bound of 2000 ms, an input at 3000 ms that used 500 ms goes on. Past 10000 ms it counts as
// hung whatever it used, which catches one that waits without computing.
bool MutationDriver::PastTimeBound(DWORD elapsed) const {
    const DWORD bound = target_.timeBoundMs;
    if (elapsed <= bound) return false;
    if (elapsed > bound * 5) return true;
    return RunnerCpuMs() - inputCpuStart_ > bound;
}

// Called ahead of the frame-based handlers, on the thread that faulted, even for faults that some
// handler would later swallow. Faults between inputs are ignored, since inputStart_ is then zero.
LONG CALLBACK MutationDriver::OnException(EXCEPTION_POINTERS* info) {
    MutationDriver* self = g_running;
    if (self && self->inputStart_ && IsFatal(info->ExceptionRecord->ExceptionCode)) {
        // The input was written before it ran: copying the file needs little stack.
        // Wine's message dispatch may swallow a fault in a window procedure: each one counts.
        const LONG crash = InterlockedIncrement(&self->crashes_);
        const std::wstring base = self->artifactDir_ + L"\\" + Widen(self->target_.name);
        // Later faults are still counted and printed, but leave no file.
        if (crash <= 3)
            CopyFileW((base + L"-current.txt").c_str(), (base + L"-crash" + std::to_wstring(crash) + L".txt").c_str(),
                      FALSE);
        // Module plus offset stays comparable between runs that load the module elsewhere. An
        // address in no module prints "?" and, with a null base, the address itself.
        HMODULE module = nullptr;
        char moduleName[MAX_PATH] = "?";
        if (GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                               static_cast<const char*>(info->ExceptionRecord->ExceptionAddress), &module))
            GetModuleFileNameA(module, moduleName, MAX_PATH);
        printf("mutation %s: input %ld raised 0x%08lX at %p (%s+0x%llx); saved as %s-crash%ld.txt\n",
               self->target_.name.c_str(), self->inputNumber_, info->ExceptionRecord->ExceptionCode,
               info->ExceptionRecord->ExceptionAddress, moduleName,
               static_cast<unsigned long long>(static_cast<const char*>(info->ExceptionRecord->ExceptionAddress) -
                                               reinterpret_cast<const char*>(module)),
               self->target_.name.c_str(), crash);
        // The calls that led there, as module+offset (the first fault only).
        void* frames[24] = {};
        const USHORT count = crash == 1 ? CaptureStackBackTrace(0, 24, frames, nullptr) : 0;
        for (USHORT i = 0; i < count; ++i) {
            HMODULE owner = nullptr;
            char name[MAX_PATH] = "?";
            if (GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                   static_cast<const char*>(frames[i]), &owner))
                GetModuleFileNameA(owner, name, MAX_PATH);
            printf("  at %s+0x%llx\n", name,
                   static_cast<unsigned long long>(static_cast<const char*>(frames[i]) - reinterpret_cast<const char*>(owner)));
        }
        fflush(stdout);
    }
    // The fault is recorded, not handled: whatever would have happened without this handler still
    // happens.
    return EXCEPTION_CONTINUE_SEARCH;
}

int MutationDriver::CountGdiObjects() { return process_resources::CountGdiObjects(); }

int MutationDriver::CountWindows() { return process_resources::CountWindows(); }

void MutationDriver::RunOne(const std::string& input, MutationReport& report) {
    // Must come before the run: after a fault the handler copies this file.
    WriteBytes(artifactDir_ + L"\\" + Widen(target_.name) + L"-current.txt", input);
    const int gdiBefore = CountGdiObjects();
    const int windowsBefore = CountWindows();
    const int pooledBefore = target_.pooledGdiObjects ? target_.pooledGdiObjects() : 0;
    current_ = &input;
    InterlockedIncrement(&inputNumber_);
    // inputStart_ is set last and cleared first, because the watchdog takes a nonzero value as a
    // sign that the input and its starting processor time are in place.
    inputCpuStart_ = RunnerCpuMs();
    const DWORD start = GetTickCount();
    // Zero means that no input is running, so a tick count of exactly zero is moved to 1.
    inputStart_ = start ? start : 1;
    target_.run(input);
    // Messages the input's windows posted to themselves are handled before counting.
    MSG msg;
    // Still within the time bound, so windows that keep posting to themselves are caught as a
    // hang. A WM_QUIT is taken out too and does not end the run.
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    // Dropped before counting, or objects held by a cache would look like leaks of this input.
    if (target_.dropCaches) target_.dropCaches();
    inputStart_ = 0;
    current_ = nullptr;
    report.slowestMs = std::max(report.slowestMs, GetTickCount() - start);
    ++report.inputs;

    // Growth of the pool is no leak: if the GDI count goes from 100 to 106 and the pool grew by 4,
    // the input left 2.
    const int pooled = (target_.pooledGdiObjects ? target_.pooledGdiObjects() : 0) - pooledBefore;
    const int gdiGrowth = CountGdiObjects() - gdiBefore - pooled;
    const int windowGrowth = CountWindows() - windowsBefore;
    if (gdiGrowth > 0 || windowGrowth > 0) {
        // A drop counts as zero, so one input's release can't hide another's leak in the sums.
        report.leakedGdi += std::max(gdiGrowth, 0);
        report.leakedWindows += std::max(windowGrowth, 0);
        if (!warmingUp_ && report.leakingInputs.size() < 3) {
            report.leakingInputs.push_back(input);
            Save(("leak" + std::to_string(report.leakingInputs.size())).c_str(), input);
        }
    }
}

MutationReport MutationDriver::Run() {
    MutationReport report;
    report.seed = state_;
    // Said first, so that a run that dies can be repeated.
    printf("mutation %s: seed %llu (QV_MUTATION_SEED=%llu repeats this run)\n", target_.name.c_str(),
           static_cast<unsigned long long>(state_), static_cast<unsigned long long>(state_));
    fflush(stdout);
    // Set before the handler is installed, which looks for the driver here.
    g_running = this;
    handler_ = AddVectoredExceptionHandler(1, &MutationDriver::OnException);
    // GetCurrentThread returns a pseudo handle that means whichever thread uses it; the watchdog
    // would measure itself. The duplicate names this thread for good.
    DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &runner_, THREAD_QUERY_INFORMATION,
                    FALSE, 0);
    // Manual reset, so it stays set once signalled. It and the runner handle must exist before the
    // watchdog starts using them.
    stop_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    watchdog_ = CreateThread(nullptr, 0, &MutationDriver::Watchdog, this, 0, nullptr);

    // The seeds first: they fill the pools and caches the documents name, so what stays
    // after the warm-up is what the inputs themselves leave.
    warmingUp_ = true;
    for (const std::string& seed : target_.seeds) {
        // Leaks of the warm-up go into a report that is thrown away, but faults are counted in
        // crashes_ and reach the final report.
        MutationReport warm;
        RunOne(seed, warm);
    }
    warmingUp_ = false;
    const std::wstring replay = EnvText(L"QV_MUTATION_REPLAY");
    // A replay runs the named file once, unmutated, after the same warm-up as a full run.
    if (!replay.empty()) {
        RunOne(ProgramFolder::ReadAll(replay), report);
        report.crashes = crashes_;
        printf("mutation %s: replayed, %ld faults, GDI growth %d, window growth %d, %lu ms\n", target_.name.c_str(),
               crashes_, report.leakedGdi, report.leakedWindows, report.slowestMs);
        return report;
    }
    report.gdiStart = CountGdiObjects();
    report.windowsStart = CountWindows();
    const DWORD until = GetTickCount() + MutationSeconds() * 1000;
    std::string last = target_.seeds.empty() ? std::string() : target_.seeds[0];
    // The signed difference survives the tick count's wrap: at 0xFFFFFFF0 with an end of 0x10 it
    // is -32, so the loop goes on. Time is checked between inputs, so the last one may run over.
    while (static_cast<LONG>(GetTickCount() - until) < 0) {
        // Mostly a fresh seed, sometimes the last input again (edits pile up).
        const std::string& base = (Next() % 4 == 0) ? last : target_.seeds[Next() % target_.seeds.size()];
        std::string input = Mutate(base);
        RunOne(input, report);
        last.swap(input);
        // Mutate allows eight times this size for a single input, but such an input is not built
        // on further, or piled-up edits would keep the inputs large and slow.
        if (last.size() > target_.maxInputSize) last = target_.seeds[0];
    }
    report.crashes = crashes_;
    report.gdiEnd = CountGdiObjects();
    report.windowsEnd = CountWindows();
    // A run that ends here no longer needs its last input; one that died leaves the file behind.
    DeleteFileW((artifactDir_ + L"\\" + Widen(target_.name) + L"-current.txt").c_str());
    printf("mutation %s: %zu inputs, seed %llu, GDI objects %d -> %d, windows %d -> %d, leaked GDI %d, leaked windows %d, "
           "faults %ld, slowest %lu ms\n",
           target_.name.c_str(), report.inputs, static_cast<unsigned long long>(report.seed), report.gdiStart,
           report.gdiEnd, report.windowsStart, report.windowsEnd, report.leakedGdi, report.leakedWindows,
           report.crashes, report.slowestMs);
    fflush(stdout);
    return report;
}
