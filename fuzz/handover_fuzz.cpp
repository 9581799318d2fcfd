// A later start hands its command line over as WM_COPYDATA bytes that any process may
// send. The bytes go the way the running instance takes them: the hand-over text, the
// shell's command with its Base64 (UTF-8) nested page command, the page selection, and
// the page command as the bundle a page module receives.
#include <string.h>

#include <vector>

#include "HandOver.h"
#include "HolinCmdMaker.h"
#include "cf/KBundle.h"

namespace {

// The pages of the navigation column.
const wchar_t* const kPages[] = {L"PageModuleId_HealthyCheck", L"PageModuleId_SysSlim",
                                 L"PageModuleId_TrashClean",   L"PageModuleId_PrivacyClean",
                                 L"PageModuleId_SoftUninstall", L"PageModuleId_AdBlock",
                                 L"PageModuleId_Defrag"};

bool IsKnownPage(const CString& id) {
    for (const wchar_t* page : kPages)
        if (id.CompareNoCase(page) == 0) return true;
    return false;
}

// What the main window does with a handed-over text: true when a page is selected and
// sent its command, false when the command is refused.
bool HandleCommand(const CString& text) {
    ZySharePtr<hollin_cmd::HolinCmdMaker> cmd = hollin_cmd::ParseHolinCmdLine(text);
    if (!cmd || !cmd->GetPageCmd()) __builtin_trap();  // never fails, always has a page command
    (void)cmd->GetFrom();
    if (cmd->GetValue(L"action").CompareNoCase(L"select_page") != 0) return false;
    if (!IsKnownPage(cmd->GetValue(L"page_id"))) return false;
    cf::KBundle in;
    for (const auto& item : cmd->GetPageCmd()->GetValues())
        if (!in.SetString(item.first, item.second)) __builtin_trap();
    unsigned formSize = 0;
    (void)in.Serialize(&formSize);
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The first byte picks the message's dwData (mostly the hand-over's own); the rest is
    // the message's bytes, cbData of them, as the system copies them into this process.
    if (size == 0) return 0;
    COPYDATASTRUCT message = {};
    message.dwData = data[0] < 240 ? kHandOverDataId : data[0];
    std::vector<wchar_t> units((size - 1) / sizeof(wchar_t) + 1);
    memcpy(units.data(), data + 1, size - 1);
    message.cbData = static_cast<DWORD>(size - 1);
    message.lpData = size > 1 ? units.data() : nullptr;

    CString text;
    const bool taken = ReadHandOverText(&message, text);
    if (!taken && !text.IsEmpty()) __builtin_trap();
    if (taken && message.dwData != kHandOverDataId) __builtin_trap();
    if (taken) HandleCommand(text);
    return 0;
}
