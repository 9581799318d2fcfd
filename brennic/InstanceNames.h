#pragma once
// The machine-wide names that keep the program to one instance.
#include "CString.h"

// "Global\..." mutex held by the running instance.
CString InstanceMutexName();
// Class of the running instance's hidden message window, which takes hand-overs.
CString InstanceWindowClassName();
