#pragma once
// The two system calls behind the relaunch without administrator rights: the test for
// an elevated administrator and the elevated start of a program. Replaceable so tests
// can take the relaunch path (the test runner reports every user as an administrator)
// without prompting for elevation.

class ElevationApi {
public:
    using IsAdminFn = bool (*)();
    // file: full path of the program; params: its arguments (null for none).
    using RunElevatedFn = bool (*)(const wchar_t* file, const wchar_t* params);

    static bool IsUserAdmin();
    static bool RunElevated(const wchar_t* file, const wchar_t* params);

    // Null restores the system's function.
    static void Replace(IsAdminFn isAdmin, RunElevatedFn runElevated);

private:
    static bool SystemIsUserAdmin();
    static bool SystemRunElevated(const wchar_t* file, const wchar_t* params);

    static IsAdminFn s_isAdmin;
    static RunElevatedFn s_runElevated;
};
