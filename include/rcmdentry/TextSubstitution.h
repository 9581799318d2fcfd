#pragma once
// Puts one value into a text of the configuration file ("context" of a text item,
// "cmd" of an action). Those texts are written like printf formats with one "%s",
// but they come from a data file, so they are never handed to a formatting function:
// the first "%s" takes the value, "%%" gives "%", every other sequence (a second
// "%s", "%d", "%n", a lone "%") is copied as it stands.
#include "CString.h"

namespace opt_rcmdentry {

CString SubstituteText(const CString& format, const CString& value);

// The same for a command line: the value becomes exactly one argument under the
// platform's command-line rules (quoted, embedded quotes and the backslashes before
// them escaped), so a value read from an outside file cannot add arguments or
// switches. A "%s" that already stands inside quotes gets the escaped value only.
CString SubstituteArgument(const CString& format, const CString& value);

}  // namespace opt_rcmdentry
