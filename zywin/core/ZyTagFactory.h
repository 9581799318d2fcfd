#pragma once
// The process-wide table of the tags every dialog builds itself. It starts with "dlg";
// the controls library adds the built-in controls (it lies above this library, so it
// registers them rather than being called from here). Tags missing from it go to the
// dialog's control creator.
#include "zywin/core/ZyTagTable.h"

class ZyTagFactory {
public:
    // Made on first use, kept until the process ends; UI thread only.
    static ZyTagTable& Instance();

private:
    ZyTagFactory() = delete;
};
