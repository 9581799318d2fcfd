#pragma once
// What a dialog with closure queue and timer multiplexer hands out to its helpers
// (the page-module host among them).
#include "zywin/core/IZyRunnableContext.h"
#include "zywin/core/IZyWndTimer.h"

namespace ZyWin {

class IZyDialogWndContext {
public:
    virtual ZyTimer::IZyWndTimer* GetTimerMgr() = 0;
    virtual IZyRunnableContext* GetRunnableContext() = 0;

protected:
    ~IZyDialogWndContext() = default;
};

}  // namespace ZyWin
