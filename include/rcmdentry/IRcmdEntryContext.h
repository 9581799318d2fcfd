#pragma once
// The manager's context values as the objects inside an entry see them.
#include "CString.h"

namespace opt_rcmdentry {

class IRcmdEntryContext {
public:
    // The value stored under the key, "" when absent.
    virtual CString GetContextValue(const wchar_t* key) = 0;

protected:
    ~IRcmdEntryContext() = default;
};

}  // namespace opt_rcmdentry
