#pragma once
// Byte counts as the offers show them ("1KB", "1.5K", "2.0M", "5.0G").
#include "CString.h"

namespace opt_rcmdentry {

// Up to 1 KiB "1KB"; then one decimal of K, M or G. Each bound belongs to the lower
// band, so exactly 1 MiB reads 1024.0K.
CString FormatSizeText(unsigned long long bytes);

}  // namespace opt_rcmdentry
