/*
 * Holds one set's strings in a sorted map and records the calls made through the interface under
 * the set's name. Value and Pairs read without recording, so the client's own lookups add nothing
 * to the log.
 */
#include "PipeParams.h"

#include "PipeStandin.h"

void PipeParams::Release() {
    PipeRecorder().Record(L"params.Release", {Name()});
    delete this;
}

int PipeParams::SetString(const wchar_t* key, const wchar_t* value) {
    PipeRecorder().Record(L"params.SetString", {Name(), key ? key : L"(null)", value ? value : L"(null)"});
    // A null key stores nothing and answers 0. A null value is logged as "(null)" but stored as an
    // empty string, replacing any earlier value.
    if (!key) return 0;
    values_[key] = value ? value : L"";
    return 1;
}

void PipeParams::Clear() {
    PipeRecorder().Record(L"params.Clear", {Name()});
    values_.clear();
}

std::wstring PipeParams::Value(const std::wstring& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? std::wstring() : it->second;
}

std::vector<std::wstring> PipeParams::Pairs() const {
    std::vector<std::wstring> pairs;
    for (const auto& kv : values_) pairs.push_back(kv.first + L"=" + kv.second);
    return pairs;
}

int PipeParams::Unused(int slot) {
    // The slot number becomes part of the call's name: slot 3 gives "params.Slot3".
    PipeRecorder().Record(L"params.Slot" + std::to_wstring(slot), {Name()});
    return 0;
}
