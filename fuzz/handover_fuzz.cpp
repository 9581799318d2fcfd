// A later start hands its command line over as WM_COPYDATA bytes that any process may
// send. The bytes go the way the running instance takes them: the hand-over text, then
// the main window's own command handling (the shell's command with its Base64 (UTF-8)
// nested page command, the page selection against the host's table of page DLLs, and the
// page command as the bundle a page module receives). A recorder stands in for the window
// and checks the order of the steps: a page is shown only when the host has a DLL for it,
// that DLL is the page's own, and only a shown page receives the command. The text the
// message carries, whether the command asks for a page, whether the host has a DLL for it
// and which one, the target reads from the bytes on its own (tests/support: its own reader
// and its own copy of the page table): a reader that takes another text, or a handler,
// parser or page lookup that picks another page or another page's DLL, fails here.
#include <stdio.h>

#include <memory>
#include <string>

#include "HandOver.h"
#include "brennic/CommandLineHandler.h"
#include "brennic/modules/PageModuleDlls.h"
#include "cf/KBundle.h"
#include "CmdMaker.h"
#include "FuzzInput.h"
#include "tests/support/CommandPageReader.h"
#include "tests/support/HandOverOracle.h"

namespace {

std::wstring Wide(const CString& text) { return std::wstring(text.GetString(), text.GetLength()); }

// A wrong reading of the message, said in a line before the target stops.
[[noreturn]] void WrongText(bool taken, const std::wstring& read, bool carried, const std::wstring& carries) {
    fprintf(stderr, "handover fuzz: the hand-over was %s as \"%s\"; the message %s \"%s\"\n", taken ? "taken" : "refused",
            FuzzPrintable(read).c_str(), carried ? "carries" : "must be refused, carrying", FuzzPrintable(carries).c_str());
    __builtin_trap();
}

// A wrong page choice, said in a line before the target stops: the page the handler took
// (or "none") and the page the command names.
[[noreturn]] void WrongPage(const char* what, const std::wstring& taken, const CommandPageReader& named) {
    fprintf(stderr, "handover fuzz: %s: took \"%s\", the command %s \"%s\"\n", what, FuzzPrintable(taken).c_str(),
            named.SelectsPage() ? "asks for" : "asks for no page but names", FuzzPrintable(named.Page()).c_str());
    __builtin_trap();
}

// The page shown from another page's DLL, said in a line before the target stops.
[[noreturn]] void WrongDll(const std::wstring& page, const wchar_t* loaded, const HandOverOracle::Page& expected) {
    fprintf(stderr, "handover fuzz: page \"%s\" is made from \"%s\"; its DLL is \"%s\"\n", FuzzPrintable(page).c_str(),
            FuzzPrintable(loaded ? loaded : L"(none)").c_str(), FuzzPrintable(expected.dll).c_str());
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
        shownDll_ = PageModuleDlls::Find(pageId);
        shown_ = shownDll_ != nullptr;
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
    // command that asks for a page has it looked up, and is handled when the host has it,
    // with the page made from its own DLL.
    void Check(bool handled) const {
        if (named_.SelectsPage() && !sourced_) WrongPage("no page looked up", L"none", named_);
        const HandOverOracle::Page* page = named_.SelectsPage() ? HandOverOracle::Find(named_.Page()) : nullptr;
        if (handled != (page != nullptr))
            WrongPage(handled ? "handled, no such page" : "refused a page the host has", Wide(shownPage_), named_);
        if (page && !HandOverOracle::IsPageDll(*page, shownDll_ ? shownDll_ : L""))
            WrongDll(named_.Page(), shownDll_, *page);
        if (handled != (shown_ && sent_)) __builtin_trap();
        if (!handled && sent_) __builtin_trap();
    }

private:
    const CommandPageReader& named_;
    bool sourced_ = false, asked_ = false, shown_ = false, sent_ = false;
    CString sourcePage_, shownPage_;
    const wchar_t* shownDll_ = nullptr;  // the file the host's table loads for the shown page
};

// The message's bytes: the rest of the input as it stands, in a block of exactly that
// size (a read past cbData is caught), with any byte count, odd ones included. A first
// byte from 236 to 239 makes a message at the size limit instead (the rest repeated to
// one byte short of the limit up to two past it); such large inputs are slow, so few.
std::unique_ptr<unsigned char[]> MessageBytes(const uint8_t* data, size_t size, size_t& bytes) {
    const size_t limit = HandOverOracle::kMaxUnits * 2;
    bytes = data[0] >= 236 && data[0] < 240 ? limit - 1 + (data[0] - 236) : size - 1;
    std::unique_ptr<unsigned char[]> block(new unsigned char[bytes ? bytes : 1]);
    for (size_t i = 0; i < bytes; ++i) block[i] = size > 1 ? data[1 + i % (size - 1)] : 0x20;
    return block;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The first byte picks the message's dwData (mostly the hand-over's own) and its size;
    // the rest is the message's bytes as the system copies them into this process: UTF-16
    // units (lone surrogates and zeros included) and any odd last byte.
    if (size == 0) return 0;
    size_t bytes = 0;
    const std::unique_ptr<unsigned char[]> block = MessageBytes(data, size, bytes);
    COPYDATASTRUCT message = {};
    message.dwData = data[0] < 240 ? HandOverOracle::kDataId : data[0];
    message.cbData = static_cast<DWORD>(bytes);
    message.lpData = bytes ? block.get() : nullptr;

    CString text;
    const bool taken = ReadHandOverText(&message, text);
    std::wstring carried;
    const bool carries = HandOverOracle::Text(message.dwData, message.lpData, message.cbData, carried);
    if (taken != carries || Wide(text) != carried) WrongText(taken, Wide(text), carries, carried);
    if (taken) {
        const CommandPageReader named(carried);
        StepRecorder steps(named);
        steps.Check(CommandLineHandler::Run(text, false, steps));
    }
    return 0;
}
