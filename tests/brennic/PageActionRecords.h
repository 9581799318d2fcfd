#pragma once
// The page-action records the reporting stand-in of a shell test folder received.
#include <string>
#include <vector>

#include "modules/ShellTestFolder.h"

// One text per record, "<in_source> <page> <action>", in sending order.
std::vector<std::wstring> PageActions(const ShellTestFolder& folder);
