/*
 * Numbers passes from one counter shared by the threads, while the open number and nesting depth
 * are per thread, so only the outermost scope sets and clears it.
 */
#include "zywin/core/ZyPaintPass.h"

#include <atomic>

namespace {

std::atomic<unsigned long> g_lastPass(0);
thread_local unsigned long t_pass = 0;
thread_local int t_depth = 0;

}  // namespace

ZyPaintPass::Scope::Scope() {
    if (t_depth++ == 0) {
        unsigned long pass = ++g_lastPass;
        if (pass == 0) pass = ++g_lastPass;  // 0 stays "outside any pass"
        t_pass = pass;
    }
}

ZyPaintPass::Scope::~Scope() {
    if (--t_depth == 0) t_pass = 0;
}

unsigned long ZyPaintPass::Current() { return t_pass; }
