/*
 * Starts a configured program with parameters put together at the moment of starting. Load has to
 * succeed first: it keeps the path, the parameter text and an optional place-holder object.
 * Execute then checks the path, calls BuildParameters and hands both to the shell.
 */
#include "rcmdentry/RunExeExecuteAction.h"

#include <windows.h>
#include <shlwapi.h>

#include "Log.h"
#include "ShellLibrary.h"
#include "rcmdentry/JsonRead.h"
#include "rcmdentry/RcmdFactories.h"
#include "rcmdentry/RcmdPaths.h"
#include "rcmdentry/TextSubstitution.h"

namespace opt_rcmdentry {

bool RunExeExecuteAction::Load(ZyJsonEx::Handle object) {
    if (!IsJsonObject(object)) return false;
    exePath_ = JsonString(object, L"exe_path");
    cmd_ = JsonString(object, L"cmd");
    if (exePath_.IsEmpty()) return false;
    ExpandExeDirPath(exePath_);
    ZyJsonEx::Handle hold = object[L"cmd_replace_hold_value"];
    if (!IsJsonObject(hold)) return true;
    holdValue_ = LoadTextReplaceHoldValue(hold, GetContext());
    // A place-holder object that is present but cannot be built fails the whole load, while an
    // absent one is accepted above.
    return static_cast<bool>(holdValue_);
}

CString RunExeExecuteAction::BuildParameters() {
    IStringValue* value = holdValue_ ? holdValue_->GetValue() : nullptr;
    if (!value) return cmd_;
    // The value may come from a file others can write: it becomes one argument.
    const CString parameters = SubstituteArgument(cmd_, value->GetText());
    // GetValue handed over a reference, so it is given back once the text has been used.
    value->Release();
    return parameters;
}

bool RunExeExecuteAction::Execute() {
    if (!PathFileExistsW(exePath_)) return false;
    const CString parameters = BuildParameters();
    const HINSTANCE started =
        ShellLibrary::System().ShellExecuteW(nullptr, nullptr, exePath_, parameters, nullptr, SW_SHOW);
    // ShellExecuteW signals success by a value above 32. A failure is only logged, and the result
    // stays true.
    if (reinterpret_cast<INT_PTR>(started) <= 32)
        LOG_WARNING << L"RunExeExecuteAction::Execute start failed: " << static_cast<const wchar_t*>(exePath_);
    return true;
}

}  // namespace opt_rcmdentry
