#pragma once
// A usage-report table as the reporting client is told about it: one text with the
// table name, ":", its number, then per field a blank, the name, ":" and the type.
#include <vector>

#include "CString.h"

class TelvoTable {
public:
    struct Field {
        const wchar_t* name;
        const wchar_t* type;  // "int", "byte", "string" or "bit"
    };

    TelvoTable(const wchar_t* name, int number, std::vector<Field> fields);

    CString Describe() const;

    // The page-action table of the main window and the pages.
    static const TelvoTable& MainPageAction();
    // The quit guide's pop-up shown and not shown.
    static const TelvoTable& PopShow();
    static const TelvoTable& PopNoShow();

private:
    const wchar_t* name_;
    int number_;
    std::vector<Field> fields_;
};
