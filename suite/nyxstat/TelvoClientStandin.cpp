/*
 * Turns each client call into a record and lets side files steer the answers of the usable test
 * and the pre-send query, and the length of a send. Fields are logged as they arrive and not
 * stored, so Send has no data to deliver: the record order alone shows which fields went with
 * which send.
 */
#include "TelvoClientStandin.h"

#include <string>

namespace {
// Needed because a std::wstring must not be built from a null pointer.
std::wstring Text(const wchar_t* s) { return s ? s : L"(null)"; }
}  // namespace

// Only a reference is kept, so the recorder must outlive the client.
TelvoClientStandin::TelvoClientStandin(const StandinRecorder& recorder) : recorder_(recorder) {}

// Shared by the reserved slots: the slot's name is recorded as the call and the answer is 0.
int TelvoClientStandin::Unexpected(const wchar_t* slot) {
    recorder_.Record(slot);
    return 0;
}

int TelvoClientStandin::Reserved0() { return Unexpected(L"Reserved0"); }
int TelvoClientStandin::Reserved3() { return Unexpected(L"Reserved3"); }
int TelvoClientStandin::Reserved4() { return Unexpected(L"Reserved4"); }
int TelvoClientStandin::Reserved7() { return Unexpected(L"Reserved7"); }
int TelvoClientStandin::Reserved10() { return Unexpected(L"Reserved10"); }
int TelvoClientStandin::Reserved11() { return Unexpected(L"Reserved11"); }
int TelvoClientStandin::Reserved12() { return Unexpected(L"Reserved12"); }
int TelvoClientStandin::Reserved13() { return Unexpected(L"Reserved13"); }
int TelvoClientStandin::Reserved14() { return Unexpected(L"Reserved14"); }
int TelvoClientStandin::Reserved15() { return Unexpected(L"Reserved15"); }
int TelvoClientStandin::Reserved16() { return Unexpected(L"Reserved16"); }
int TelvoClientStandin::Reserved17() { return Unexpected(L"Reserved17"); }

int TelvoClientStandin::IsUsable() {
    // The file's presence turns the answer to 0; it is looked up at each call, not remembered.
    bool usable = !recorder_.SideFileExists(L"nyxstat.unusable");
    recorder_.Record(L"IsUsable", {usable ? L"1" : L"0"});
    return usable ? 1 : 0;
}

void TelvoClientStandin::Release() {
    recorder_.Record(L"Release");
    // The client must have been created with new, and the caller's pointer is dead after this.
    delete this;
}

void TelvoClientStandin::SetInt(const wchar_t* field, int value) {
    recorder_.Record(L"SetInt", {Text(field), std::to_wstring(value)});
}

void TelvoClientStandin::SetString(const wchar_t* field, const wchar_t* value) {
    recorder_.Record(L"SetString", {Text(field), Text(value)});
}

int TelvoClientStandin::PreSendQuery() {
    // Here the file's presence gives 1, the reverse of the usable test.
    int answer = recorder_.SideFileExists(L"nyxstat.nosend") ? 1 : 0;
    recorder_.Record(L"PreSendQuery", {std::to_wstring(answer)});
    return answer;
}

void TelvoClientStandin::Send(int flags) {
    std::wstring ms = recorder_.SideFileText(L"nyxstat.send_ms");
    // The wait blocks the calling thread and comes before the record, so with "1500" the Send line
    // appears about 1.5 seconds after the call.
    if (!ms.empty()) Sleep(static_cast<DWORD>(_wtoi(ms.c_str())));
    recorder_.Record(L"Send", {std::to_wstring(flags)});
}

void TelvoClientStandin::SetTableDescription(const wchar_t* description) {
    recorder_.Record(L"SetTableDescription", {Text(description)});
}
