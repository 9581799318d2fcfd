#pragma once
// The stand-in's parameter set: string parameters by key; records every call with
// the set's number ("#1" for the first set of the process).
#include <map>
#include <string>
#include <vector>

#include "IIpcParams.h"

class PipeParams : public IIpcParams {
public:
    explicit PipeParams(int number) : number_(number) {}

    void Release() override;
    int Reserved1() override { return Unused(1); }
    int SetString(const wchar_t* key, const wchar_t* value) override;
    int Reserved3() override { return Unused(3); }
    int Reserved4() override { return Unused(4); }
    int Reserved5() override { return Unused(5); }
    int Reserved6() override { return Unused(6); }
    int Reserved7() override { return Unused(7); }
    int Reserved8() override { return Unused(8); }
    int Reserved9() override { return Unused(9); }
    void Clear() override;

    std::wstring Name() const { return L"#" + std::to_wstring(number_); }
    // The parameter's value, or empty.
    std::wstring Value(const std::wstring& key) const;
    bool Has(const std::wstring& key) const { return values_.count(key) != 0; }
    // "key=value" for each parameter, in key order.
    std::vector<std::wstring> Pairs() const;

private:
    virtual ~PipeParams() {}
    int Unused(int slot);

    int number_;
    std::map<std::wstring, std::wstring> values_;
};
