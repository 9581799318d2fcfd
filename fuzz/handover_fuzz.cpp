// A later start hands its command line over as WM_COPYDATA bytes that any process may
// send. The bytes go the way the running instance takes them: the hand-over text, then
// the main window's own command handling (the shell's command with its Base64 (UTF-8)
// nested page command, the page selection against the host's table of page DLLs, and the
// page command as the bundle a page module receives). A recorder stands in for the window
// and checks the order of the steps: a page is shown only when the host has a DLL for it,
// and only a shown page receives the command. The text the message carries, whether the
// command asks for a page, and whether the host has a DLL for it, the target reads from the
// bytes on its own (tests/support: its own reader and its own copy of the page table): a
// reader that takes another text, or a handler, parser or page lookup that picks another
// page, fails here.
#include <stdio.h>

#include <string>
#include <vector>

#include "HandOver.h"
#include "brennic/CommandLineHandler.h"
#include "brennic/modules/PageModuleDlls.h"
#include "cf/KBundle.h"
#include "CmdMaker.h"
#include "tests/support/CommandPageReader.h"
#include "tests/support/HandOverOracle.h"

namespace {

std::wstring Wide(const CString& text) { return std::wstring(text.GetString(), text.GetLength()); }

// A text in a line: other characters than printable ASCII as \x{...}.
std::string Printable(const std::wstring& text) {
    std::string out;
    char escaped[16];
    for (wchar_t c : text) {
        if (c >= L' ' && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            snprintf(escaped, sizeof(escaped), "\\x{%x}", static_cast<unsigned>(c));
            out += escaped;
        }
    }
    return out;
}

// A wrong reading of the message, said in a line before the target stops.
[[noreturn]] void WrongText(bool taken, const std::wstring& read, bool carried, const std::wstring& carries) {
    fprintf(stderr, "handover fuzz: the hand-over was %s as \"%s\"; the message %s \"%s\"\n", taken ? "taken" : "refused",
            Printable(read).c_str(), carried ? "carries" : "must be refused, carrying", Printable(carries).c_str());
    __builtin_trap();
}

// A wrong page choice, said in a line before the target stops: the page the handler took
// (or "none") and the page the command names.
[[noreturn]] void WrongPage(const char* what, const std::wstring& taken, const CommandPageReader& named) {
    fprintf(stderr, "handover fuzz: %s: took \"%s\", the command %s \"%s\"\n", what, Printable(taken).c_str(),
            named.SelectsPage() ? "asks for" : "asks for no page but names", Printable(named.Page()).c_str());
    __builtin_trap();
}

class StepRecorder final : public CommandLineHandler::ITarget {
public:
    explicit StepRecorder(const CommandPageReader& named) : named_(named) {}

    void SetStartSource(int) override { __builtin_trap(); }  // a hand-over is no start
    void SetPageSource(const CString& pageId, int) override {
        if (sourced_) __builtin_trap();
        if (!named_.SelectsPage() || Wide(pageId) != named_.Page()) WrongPage("page looked up", Wide(pageId), named_);
        sourced_ = true;
        sourcePage_ = pageId;
    }
    bool ShowPage(const CString& pageId) override {
        if (!sourced_ || pageId != sourcePage_ || asked_) __builtin_trap();
        asked_ = true;
        // A host whose pages are not made yet shows a page when its table has a DLL for it:
        // the program's own lookup, which Check holds against the target's copy.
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
    // Handled: the page was shown and sent its command; refused: no page was shown. A
    // command that asks for a page has it looked up, and is handled when the host has it.
    void Check(bool handled) const {
        if (named_.SelectsPage() && !sourced_) WrongPage("no page looked up", L"none", named_);
        if (handled != (named_.SelectsPage() && HandOverOracle::Find(named_.Page()) != nullptr))
            WrongPage(handled ? "handled, no such page" : "refused a page the host has", Wide(shownPage_), named_);
        if (handled != (shown_ && sent_)) __builtin_trap();
        if (!handled && sent_) __builtin_trap();
    }

private:
    const CommandPageReader& named_;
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
    message.dwData = data[0] < 240 ? HandOverOracle::kDataId : data[0];
    const size_t count = (size - 1) / 2;
    std::vector<wchar_t> units(count + 1);
    for (size_t i = 0; i < count; ++i) units[i] = static_cast<wchar_t>(data[1 + 2 * i] | (data[2 + 2 * i] << 8));
    message.cbData = static_cast<DWORD>(count * sizeof(wchar_t) + (size - 1) % 2);
    message.lpData = size > 1 ? units.data() : nullptr;

    CString text;
    const bool taken = ReadHandOverText(&message, text);
    std::wstring carried;
    const bool carries = HandOverOracle::Text(message.dwData, static_cast<const wchar_t*>(message.lpData), message.cbData, carried);
    if (taken != carries || Wide(text) != carried) WrongText(taken, Wide(text), carries, carried);
    if (taken) {
        const CommandPageReader named(carried);
        StepRecorder steps(named);
        steps.Check(CommandLineHandler::Run(text, false, steps));
    }
    return 0;
}
