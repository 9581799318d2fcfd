#pragma once
// Every object inside an entry reads context values through the manager that
// loaded it; the pointer is handed from owner to the objects it makes (not owned).
#include "rcmdentry/IRcmdEntryContext.h"

namespace opt_rcmdentry {

class ObjectBase {
public:
    void SetContext(IRcmdEntryContext* context) { context_ = context; }
    IRcmdEntryContext* GetContext() const { return context_; }

protected:
    ObjectBase() = default;
    explicit ObjectBase(IRcmdEntryContext* context) : context_(context) {}
    ~ObjectBase() = default;

private:
    IRcmdEntryContext* context_ = nullptr;
};

}  // namespace opt_rcmdentry
