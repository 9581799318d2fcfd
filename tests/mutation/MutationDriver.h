#pragma once
// Seeded mutation of documents for the readers that need the window system, where the
// native fuzz build cannot reach. Each input is a seed (or an earlier input) with a few
// random edits: bytes flipped or replaced, dictionary tokens spliced in, ranges deleted
// or repeated, numbers swapped for edge values, ranges wrapped in deep nesting. The
// caller runs each input through the real loaders and painting.
//
// Per input the driver checks for a fault (the input is saved; Wine swallows faults in
// window procedures, so each one is counted rather than left to end the process), a hang
// (a watchdog saves the input and ends the process once the input has used the time bound
// in processor time, or five times the bound in all: a busy machine slows an input without
// making it a hang, a wait that never ends uses no processor time) and a leak of
// GDI objects or windows (the counts before and after). Run it in a child process.
//
// Environment: QV_MUTATION_SECONDS (run time, default 20), QV_MUTATION_SEED (default a
// fresh one each run, printed first; set, it repeats that run), QV_MUTATION_REPLAY (one
// file, run after the seeds).
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct MutationTarget {
    std::string name;                     // names the saved inputs
    std::vector<std::string> seeds;       // the project's own documents and the corpus
    std::vector<std::string> dictionary;  // tokens spliced into inputs
    std::function<void(const std::string& input)> run;
    // Objects the run may add for good (pool entries made by the input), counted after it.
    std::function<int()> pooledGdiObjects;
    // Called after each input to drop caches that the input filled.
    std::function<void()> dropCaches;
    DWORD timeBoundMs = 10000;  // processor time of the running thread; 5x this in all
    size_t maxInputSize = 64 * 1024;
};

struct MutationReport {
    uint64_t seed = 0;
    size_t inputs = 0;
    int gdiStart = 0, gdiEnd = 0, windowsStart = 0, windowsEnd = 0;
    int leakedGdi = 0;      // growth not explained by pooled objects, summed over inputs
    int leakedWindows = 0;  // windows left behind, summed over inputs
    LONG crashes = 0;       // faults raised while inputs ran (some may have been caught)
    DWORD slowestMs = 0;
    std::vector<std::string> leakingInputs;  // the first few inputs that leaked
};

class MutationDriver {
public:
    // artifactDir: where crashing, hanging and leaking inputs are saved ("<name>-crash.txt").
    MutationDriver(const MutationTarget& target, const std::wstring& artifactDir);
    ~MutationDriver();
    MutationDriver(const MutationDriver&) = delete;
    MutationDriver& operator=(const MutationDriver&) = delete;

    // Runs the seeds, then mutated inputs until the time is up; prints a summary line.
    MutationReport Run();

private:
    // Live GDI objects and windows of this process.
    static int CountGdiObjects();
    static int CountWindows();

    // The base with a few random edits.
    std::string Mutate(const std::string& base);
    uint64_t Next();
    void RunOne(const std::string& input, MutationReport& report);
    void Save(const char* kind, const std::string& input) const;
    static DWORD WINAPI Watchdog(void* self);
    // Whether the input under way has passed its bound, `elapsed` ms after its start.
    bool PastTimeBound(DWORD elapsed) const;
    // Processor time the running thread has used, in ms.
    uint64_t RunnerCpuMs() const;
    static LONG CALLBACK OnException(EXCEPTION_POINTERS* info);

    const MutationTarget& target_;
    std::wstring artifactDir_;
    uint64_t state_;
    HANDLE watchdog_ = nullptr;
    HANDLE runner_ = nullptr;  // the thread that runs the inputs
    volatile uint64_t inputCpuStart_ = 0;
    HANDLE stop_ = nullptr;
    void* handler_ = nullptr;
    volatile LONG inputNumber_ = 0;
    volatile LONG crashes_ = 0;
    bool warmingUp_ = false;
    volatile DWORD inputStart_ = 0;  // 0 while no input runs
    const std::string* current_ = nullptr;
};

// QV_MUTATION_SECONDS, or 20.
DWORD MutationSeconds();
