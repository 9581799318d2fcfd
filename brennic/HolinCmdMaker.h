#pragma once
// The shell's command: its own keys ("action", "page_id", "from", ...) and the nested
// command line meant for the page the command selects.
#include "CmdMaker.h"

namespace hollin_cmd {

class HolinCmdMaker : public CmdMaker {
public:
    HolinCmdMaker() {}
    ~HolinCmdMaker() override {}

    // The page's own command; empty until ParseHolinCmdLine fills it.
    const ZySharePtr<CmdMaker>& GetPageCmd() const { return m_pageCmd; }
    void SetPageCmd(const ZySharePtr<CmdMaker>& pageCmd) { m_pageCmd = pageCmd; }

private:
    ZySharePtr<CmdMaker> m_pageCmd;
};

ZySharePtr<HolinCmdMaker> NewHolinCmdMaker();

// Never fails: the result always holds a page command, possibly empty. The page's
// command line comes from "invk_page_encode_params" (Base64 of UTF-8) when that key is
// present, else from "invk_page_params"; it inherits the outer "from" as a number when
// it has none of its own.
ZySharePtr<HolinCmdMaker> ParseHolinCmdLine(const wchar_t* text);

}  // namespace hollin_cmd
