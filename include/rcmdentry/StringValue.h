#pragma once
// The text object handed out by entries and text lists (count 1 when made).
#include "CString.h"
#include "cf/taskmgr/RefImpl.h"
#include "rcmdentry/IStringValue.h"

namespace opt_rcmdentry {

class StringValue : public IStringValue, public cf::taskmgr::RefImpl {
public:
    explicit StringValue(const CString& text = CString()) : text_(text) {}

    int Release() override;
    int AddRef() override;
    int Reserved() override { return 1; }
    const wchar_t* GetText() override { return text_; }
    void SetText(const wchar_t* text) override { text_ = text ? text : L""; }

private:
    CString text_;
};

}  // namespace opt_rcmdentry
