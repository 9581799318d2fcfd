#pragma once
// A closure: work packed with its arguments, run later on a window's thread.
#include "zywin/core/ZyRefImpl.h"

namespace ZyWin {

class IRunnable : public ZyRefImpl {
public:
    virtual void Run() = 0;
};

}  // namespace ZyWin
