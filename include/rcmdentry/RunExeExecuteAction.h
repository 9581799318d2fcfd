#pragma once
// Action "run_exe": starts a configured program with parameters that may carry one
// place-holder value.
#include "CString.h"
#include "rcmdentry/ExecuteActionBase.h"
#include "rcmdentry/TextReplaceHoldValueBase.h"
#include "zywin/core/ZySharePtr.h"

namespace opt_rcmdentry {

class RunExeExecuteAction : public ExecuteActionBase {
public:
    bool Load(ZyJsonEx::Handle object) override;
    // False when the program file does not exist; otherwise starts it and answers true.
    bool Execute() override;

    // The parameters the program gets now.
    CString BuildParameters();
    const CString& ProgramPath() const { return exePath_; }

private:
    CString exePath_;
    CString cmd_;
    ZySharePtr<TextReplaceHoldValueBase> holdValue_;
};

}  // namespace opt_rcmdentry
