/*
 * Builds the text descriptions of three report tables from fixed names, numbers and typed fields.
 * Each accessor makes its table on the first call and returns the same object afterwards; Describe
 * writes the fields in the order they are listed.
 */
#include "brennic/TelvoTable.h"

#include <utility>

// The name and the field strings are kept as pointers, not copied, so they must outlive the table;
// the literals used below do.
TelvoTable::TelvoTable(const wchar_t* name, int number, std::vector<Field> fields)
    : name_(name), number_(number), fields_(std::move(fields)) {}

// The text for PopNoShow, for example, begins "fendrix_pop_noshow:133 popname:string
// popstyle:byte".
CString TelvoTable::Describe() const {
    CString text;
    text.Format(L"%s:%d", name_, number_);
    for (const Field& field : fields_) text.AppendFormat(L" %s:%s", field.name, field.type);
    return text;
}

const TelvoTable& TelvoTable::MainPageAction() {
    static const TelvoTable table(L"marlo_mainpage_action", 104,
                                  {{L"source", L"int"}, {L"in_source", L"int"}, {L"page", L"byte"},
                                   {L"action", L"int"}, {L"is_vip", L"byte"}, {L"is_login", L"byte"},
                                   {L"ver", L"byte"}});
    return table;
}

const TelvoTable& TelvoTable::PopShow() {
    static const TelvoTable table(L"fendrix_pop_show", 131,
                                  {{L"popname", L"string"}, {L"click", L"byte"}, {L"popstyle", L"byte"},
                                   {L"num1", L"int"}, {L"num2", L"int"}, {L"softname", L"string"},
                                   {L"checkbox", L"bit"}, {L"scene", L"byte"}, {L"ver", L"byte"}});
    return table;
}

const TelvoTable& TelvoTable::PopNoShow() {
    static const TelvoTable table(L"fendrix_pop_noshow", 133,
                                  {{L"popname", L"string"}, {L"popstyle", L"byte"}, {L"scene", L"byte"},
                                   {L"nshow", L"byte"}, {L"errormsg", L"string"}, {L"ver", L"byte"},
                                   {L"num2", L"int"}});
    return table;
}
