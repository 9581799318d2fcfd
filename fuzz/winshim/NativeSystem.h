#pragma once
// What the system functions of the native fuzz build answer: the content of the one
// configuration file, the text of every INI file another program might have written,
// and the program starts asked for.
#include <string>
#include <vector>

#include "CString.h"

struct NativeSystem {
    std::string configFile;  // what ReadScrambledFile hands out
    CString iniText;         // the text of every INI file; paths containing "missing" do not exist
    unsigned long long diskFree = 30;
    unsigned long long diskTotal = 100;
    std::vector<CString> starts;  // "<file>|<parameters>" of each ShellExecuteW
};

NativeSystem& TheNativeSystem();
