#pragma once
// Text with a soft glow behind it: the text outline is filled in the glow colour,
// blurred by scaling it down to a sixth and up again, and the text drawn over it.
#include <windows.h>

#include "CString.h"

// Draws `text` in the DC's current font and text colour into `rect` with the DrawText
// `format` bits DT_CENTER, DT_VCENTER and the ellipsis modes, and the GDI+ text
// rendering hint. False when the off-screen bitmap cannot be made or the blend fails.
bool DrawGlowText(HDC dc, const CString& text, const RECT& rect, UINT format, int renderingHint);
