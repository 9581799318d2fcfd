// Prints how fast the common library's bundle and task manager are against the
// plainest thing that does the same job, measured in the same run:
//   - a bundle's Serialize plus Load against a plain copy of the same bytes;
//   - the time from PostTask (delay 0) to the task running against a bare event
//     signalled from one thread to another.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "BenchTiming.h"
#include "cf/KBundle.h"
#include "cf/taskmgr/TaskManager.h"

namespace {

double Now() { return bench::NowSeconds(); }

// Items of every kind, the way a page command's bundle looks, a little larger.
void FillItems(cf::KBundle& b, int count, const wchar_t* prefix) {
    std::vector<unsigned char> bytes(200);
    // A fixed pattern, cut to one byte: i = 37 gives 259, stored as 3. Every run therefore
    // measures the same contents.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<unsigned char>(i * 7);
    for (int i = 0; i < count; ++i) {
        std::wstring key = std::wstring(prefix) + L"_" + std::to_wstring(i);
        b.SetInt((key + L"_int").c_str(), i * 3);
        // The shift stays between 20 and 49 for any count, which needs the 64-bit 1LL; item 0
        // holds 1048576.
        b.SetInt64((key + L"_int64").c_str(), 1LL << (20 + i % 30));
        b.SetDouble((key + L"_double").c_str(), i * 0.5);
        b.SetPtr((key + L"_ptr").c_str(), &b);
        b.SetString((key + L"_string").c_str(), L"C:\\Program Files\\suite\\data\\page_arguments.ini");
        b.SetBinary((key + L"_binary").c_str(), bytes.data(), static_cast<unsigned>(bytes.size()));
    }
}

// The top level gets 6 x 6 = 36 plain items. The same 12-item bundle is then added under two names
// and four times to a list, so nested forms are part of the measured work.
void BuildRealisticBundle(cf::KBundle& b) {
    FillItems(b, 6, L"top");
    cf::KBundle nested;
    FillItems(nested, 2, L"nested");
    b.SetBundle(L"nested_a", &nested);
    b.SetBundle(L"nested_b", &nested);
    for (int i = 0; i < 4; ++i) b.AppendToList(L"list", &nested);
}

void BenchBundle() {
    cf::KBundle source, target;
    BuildRealisticBundle(source);
    unsigned size = 0;
    // This call serves to learn the size of the form, which sizes the buffer of the plain copy.
    source.Serialize(&size);
    std::vector<unsigned char> copy(size);

    const int rounds = 20000;
    // Both loops feed sink and the end of the function reads it, so the compiler can't drop their
    // work as unused. Its unsigned sum may wrap without harm.
    unsigned sink = 0;
    double start = Now();
    for (int i = 0; i < rounds; ++i) {
        unsigned n = 0;
        const void* form = source.Serialize(&n);
        target.Load(form, n, true);
        sink += n;
    }
    double bundleSeconds = Now() - start;

    // The copy loop reads this form in every round, so source must not be changed or serialized
    // again until the loop is over.
    const unsigned char* form = static_cast<const unsigned char*>(source.Serialize(&size));
    start = Now();
    for (int i = 0; i < rounds; ++i) {
        memcpy(copy.data(), form, size);
        sink += copy[i % size];
        // Keeps the copy from being folded across rounds.
        copy[0] ^= static_cast<unsigned char>(i);
    }
    double copySeconds = Now() - start;

    // The product is made in double, since size times rounds could pass 32 bits: 10000 bytes over
    // 20000 rounds are about 190.7 MB.
    double megabytes = static_cast<double>(size) * rounds / (1024.0 * 1024.0);
    double bundleRate = megabytes / bundleSeconds;
    double copyRate = megabytes / copySeconds;
    printf("bundle: form of %u bytes, %d rounds\n", size, rounds);
    printf("  Serialize + Load   %10.1f MB/s\n", bundleRate);
    printf("  plain copy         %10.1f MB/s\n", copyRate);
    printf("  ratio copy/bundle  %10.1f\n", copyRate / bundleRate);
    if (sink == 0) printf(" \n");
}

using bench::Median;
using bench::Percentile;

// Writes the time first and signals second, so the thread that wakes reads a finished value. The
// double and the event are borrowed and must outlive the task.
class Stamp : public cf::taskmgr::IRunnable {
public:
    Stamp(double* when, HANDLE done) : when_(when), done_(done) {}
    void Run() override {
        *when_ = Now();
        SetEvent(done_);
    }

private:
    double* when_;
    HANDLE done_;
};

// The bare counterpart of the task manager: one thread waits for go, stamps the time and answers
// with done. Both events reset themselves, so each SetEvent releases one wait.
struct EventPing {
    HANDLE go = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    HANDLE done = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    double when = 0;
    volatile bool quit = false;

    static DWORD WINAPI Main(void* self) {
        EventPing* p = static_cast<EventPing*>(self);
        for (;;) {
            WaitForSingleObject(p->go, INFINITE);
            if (p->quit) return 0;
            p->when = Now();
            SetEvent(p->done);
        }
    }
};

void BenchTaskLatency() {
    const int rounds = 2000;
    std::vector<double> posted, bare;

    cf::taskmgr::TaskManager manager;
    manager.Start();
    HANDLE done = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    double ranAt = 0;
    for (int i = 0; i < rounds + 50; ++i) {
        double start = Now();
        // One task is under way at a time: the wait below ends after the task has written ranAt,
        // so rounds can share that variable and the event.
        manager.PostTask(cf::taskmgr::MakeRef<Stamp>(&ranAt, done), 0, 0);
        WaitForSingleObject(done, INFINITE);
        if (i >= 50) posted.push_back((ranAt - start) * 1e6);  // the first rounds warm up
    }
    manager.Stop();
    CloseHandle(done);

    EventPing ping;
    HANDLE thread = CreateThread(nullptr, 0, &EventPing::Main, &ping, 0, nullptr);
    for (int i = 0; i < rounds + 50; ++i) {
        double start = Now();
        SetEvent(ping.go);
        WaitForSingleObject(ping.done, INFINITE);
        // Seconds become microseconds, 0.000012 s being 12 us. The way back to this thread isn't
        // counted, as the stamp is taken on the other one.
        if (i >= 50) bare.push_back((ping.when - start) * 1e6);
    }
    // quit is set before go, so the thread sees it as it wakes. The wait for the thread must
    // finish before ping, which lives on this stack, goes away.
    ping.quit = true;
    SetEvent(ping.go);
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);

    double taskMedian = Median(posted), eventMedian = Median(bare);
    printf("task manager: PostTask (delay 0) to Run, %d rounds\n", rounds);
    // With 2000 values, 0.9 * 1999 = 1799.1 picks index 1799 of the sorted times.
    printf("  post to run        median %8.1f us, 90%% %8.1f us\n", taskMedian, Percentile(posted, 0.9));
    printf("  bare event         median %8.1f us, 90%% %8.1f us\n", eventMedian, Percentile(bare, 0.9));
    printf("  ratio post/event   %10.2f\n", taskMedian / eventMedian);
}

}  // namespace

int main() {
    BenchBundle();
    BenchTaskLatency();
    return 0;
}
