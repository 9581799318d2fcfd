#pragma once
// Which DLL supplies which page: the page-module host's factory table. A page without an
// entry ("PageModuleId_SoftUninstall" has a tab but no DLL) cannot be shown.
#include <stddef.h>

class PageModuleDlls {
public:
    struct Entry {
        const wchar_t* id;
        const wchar_t* dll;
    };

    static const Entry* Begin();
    static const Entry* End();
    // The DLL file name of the page id, compared with case as the host's table is looked
    // up; null when no DLL supplies the page.
    static const wchar_t* Find(const wchar_t* id);
};
