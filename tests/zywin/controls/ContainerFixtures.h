#pragma once
// Helpers of the container control tests: the "box" tag for the core test element,
// exact placement and rectangle text.
#include <windows.h>

#include <string>

#include "ElementFixtures.h"

namespace containers_test {

// Adds "box" (a TestElement) to the dialogs' tag factory (once).
void RegisterBox();

// Places the element at exactly that rectangle (element WM_WINDOWPOSCHANGED, 0x200).
void PlaceAt(CZyWindow& element, RECT rect);

std::string Str(const RECT& r);

}  // namespace containers_test
