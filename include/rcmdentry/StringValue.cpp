/*
 * Forwards the reference counting of the interface to the RefImpl base.
 */
#include "rcmdentry/StringValue.h"

namespace opt_rcmdentry {

int StringValue::Release() { return cf::taskmgr::RefImpl::Release(); }

int StringValue::AddRef() { return cf::taskmgr::RefImpl::AddRef(); }

}  // namespace opt_rcmdentry
