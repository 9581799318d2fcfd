// The command-line parser reads what any process may send by WM_COPYDATA.
#include "CCmdLineParser.h"
#include "FuzzInput.h"

namespace {

void ParseBothWays(const CString& text) {
    for (bool caseSensitive : {false, true}) {
        CCmdLineParser parser;
        parser.SetCaseSensitive(caseSensitive);
        const bool found = parser.Parse(text);
        if (found == parser.Values().empty()) __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ParseBothWays(FuzzUtf16Text(data, size));
    ParseBothWays(FuzzUtf8Text(data, size));
    return 0;
}
