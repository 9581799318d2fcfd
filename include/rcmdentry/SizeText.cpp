/*
 * Picks the binary unit by the size of the count and prints the count in that unit.
 */
#include "rcmdentry/SizeText.h"

namespace opt_rcmdentry {

CString FormatSizeText(unsigned long long bytes) {
    const unsigned long long kib = 1024ULL, mib = kib * 1024ULL, gib = mib * 1024ULL;
    CString text;
    // Zero lands here too and reads 1KB, while 1536 goes to the next band and reads 1.5K.
    if (bytes <= kib)
        text = L"1KB";
    else if (bytes <= mib)
        text.Format(L"%.1fK", static_cast<double>(bytes) / kib);
    else if (bytes <= gib)
        text.Format(L"%.1fM", static_cast<double>(bytes) / mib);
    else
        text.Format(L"%.1fG", static_cast<double>(bytes) / gib);
    return text;
}

}  // namespace opt_rcmdentry
