/*
 * Parses a command line in two layers: the outer text first, then the text found under one of its
 * keys, which becomes a second command attached to the first.
 */
#include "HolinCmdMaker.h"

#include "Base64.h"
#include "CStringA.h"

namespace hollin_cmd {

namespace {

const wchar_t kEncodedPageParamsKey[] = L"invk_page_encode_params";
const wchar_t kPageParamsKey[] = L"invk_page_params";
const wchar_t kFromKey[] = L"from";

// Base64 of the UTF-8 bytes of the page's command line; nothing when it does not decode.
CString DecodePageParams(const CString& encoded) {
    CStringA ascii(encoded);
    CStringA bytes = Base64Decode(ascii.GetString(), ascii.GetLength());
    return CString(bytes);
}

CString PageCommandText(const CmdMaker& cmd) {
    // Presence decides, not content: an encoded value that decodes to nothing gives an empty
    // command, and the plain key is not consulted.
    if (cmd.HasKey(kEncodedPageParamsKey)) return DecodePageParams(cmd.GetValue(kEncodedPageParamsKey));
    if (cmd.HasKey(kPageParamsKey)) return cmd.GetValue(kPageParamsKey);
    return CString();
}

}  // namespace

ZySharePtr<HolinCmdMaker> NewHolinCmdMaker() { return ZySharePtr<HolinCmdMaker>(new HolinCmdMaker()); }

ZySharePtr<HolinCmdMaker> ParseHolinCmdLine(const wchar_t* text) {
    ZySharePtr<HolinCmdMaker> cmd = NewHolinCmdMaker();
    cmd->Parse(text);
    ZySharePtr<CmdMaker> page = NewCmdMaker();
    page->Parse(PageCommandText(*cmd));
    // Tested after the page's text is parsed, so its own source wins: outer 3 and inner 5 leave 5.
    if (!page->HasKey(kFromKey) && cmd->HasKey(kFromKey)) page->SetFromInt64(cmd->GetFrom());
    cmd->SetPageCmd(page);
    return cmd;
}

}  // namespace hollin_cmd
