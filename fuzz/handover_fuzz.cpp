// A later start hands its command line over as WM_COPYDATA bytes that any process may
// send. The bytes go the way the running instance takes them: the hand-over text, then
// the main window's own command handling (the shell's command with its Base64 (UTF-8)
// nested page command, the page selection against the host's table of page DLLs, and the
// page command as the bundle a page module receives). A recorder stands in for the window
// and checks the order of the steps: a page is shown only when the host has a DLL for it,
// and only a shown page receives the command.
#include <vector>

#include "HandOver.h"
#include "brennic/CommandLineHandler.h"
#include "brennic/modules/PageModuleDlls.h"
#include "cf/KBundle.h"
#include "CmdMaker.h"

namespace {

class StepRecorder final : public CommandLineHandler::ITarget {
public:
    void SetStartSource(int) override { __builtin_trap(); }  // a hand-over is no start
    void SetPageSource(const CString& pageId, int) override {
        if (sourced_) __builtin_trap();
        sourced_ = true;
        sourcePage_ = pageId;
    }
    bool ShowPage(const CString& pageId) override {
        if (!sourced_ || pageId != sourcePage_ || asked_) __builtin_trap();
        asked_ = true;
        // A host whose pages are not made yet shows a page when its table has a DLL for it.
        shown_ = PageModuleDlls::Find(pageId) != nullptr;
        if (shown_) shownPage_ = pageId;
        return shown_;
    }
    void SendPageCommand(const CString& pageId, ZySharePtr<hollin_cmd::CmdMaker> command) override {
        if (!shown_ || pageId != shownPage_ || sent_ || !command) __builtin_trap();
        sent_ = true;
        cf::KBundle in;
        if (CommandLineHandler::MakePageBundle(*command, in)) {
            unsigned formSize = 0;
            (void)in.Serialize(&formSize);
        }
    }
    // Handled: the page was shown and sent its command; refused: no page was shown.
    void Check(bool handled) const {
        if (handled != (shown_ && sent_)) __builtin_trap();
        if (!handled && sent_) __builtin_trap();
    }

private:
    bool sourced_ = false, asked_ = false, shown_ = false, sent_ = false;
    CString sourcePage_, shownPage_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The first byte picks the message's dwData (mostly the hand-over's own); the rest is
    // the message's bytes as the system copies them into this process: 16-bit units of
    // text (lone surrogates and zeros included), and an odd last byte that no unit holds.
    // The native wchar_t is wider, so each unit is widened and cbData counts native units.
    if (size == 0) return 0;
    COPYDATASTRUCT message = {};
    message.dwData = data[0] < 240 ? kHandOverDataId : data[0];
    const size_t count = (size - 1) / 2;
    std::vector<wchar_t> units(count + 1);
    for (size_t i = 0; i < count; ++i) units[i] = static_cast<wchar_t>(data[1 + 2 * i] | (data[2 + 2 * i] << 8));
    message.cbData = static_cast<DWORD>(count * sizeof(wchar_t) + (size - 1) % 2);
    message.lpData = size > 1 ? units.data() : nullptr;

    CString text;
    const bool taken = ReadHandOverText(&message, text);
    if (!taken && !text.IsEmpty()) __builtin_trap();
    if (taken && message.dwData != kHandOverDataId) __builtin_trap();
    if (taken) {
        StepRecorder steps;
        steps.Check(CommandLineHandler::Run(text, false, steps));
    }
    return 0;
}
