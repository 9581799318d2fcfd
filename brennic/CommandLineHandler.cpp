/*
 * Parses a command line and drives the target through the steps of a page selection, stopping at
 * the first one that fails. MakePageBundle later turns such a command's values into a bundle for
 * the page.
 */
#include "brennic/CommandLineHandler.h"

#include <string>

#include "HolinCmdMaker.h"
#include "Log.h"
#include "cf/KBundle.h"

std::wstring CommandLineHandler::LogExcerpt(const wchar_t* text) {
    const size_t kMaxChars = 120;
    std::wstring excerpt;
    // The null test comes first in the condition. A text of 130 characters gives 120 and three
    // dots; one of exactly 120 gets no dots.
    for (size_t i = 0; text && text[i] && i < kMaxChars; ++i) excerpt += text[i] < L' ' ? L'?' : text[i];
    if (text && wcslen(text) > kMaxChars) excerpt += L"...";
    return excerpt;
}

bool CommandLineHandler::Run(const wchar_t* text, bool atStartup, ITarget& target) {
    ZySharePtr<hollin_cmd::HolinCmdMaker> cmd = hollin_cmd::ParseHolinCmdLine(text);
    if (!cmd) return false;
    CString action = cmd->GetValue(L"action");
    int from = cmd->GetFrom();
    // Set before the action is looked at, so a start that selects no page still records its
    // source.
    if (atStartup) target.SetStartSource(from);
    if (action.CompareNoCase(L"select_page") != 0) {
        // A plain start has no command; anything else another process sent is noted.
        if (text && *text) LOG_INFO << L"command line selects no page, ignored: " << LogExcerpt(text);
        return false;
    }
    CString pageId = cmd->GetValue(L"page_id");
    // The source is set before the page is shown, and stays set when ShowPage refuses.
    target.SetPageSource(pageId, from);
    if (!target.ShowPage(pageId)) {
        LOG_WARNING << L"command line names a page that cannot be shown, ignored: " << LogExcerpt(pageId);
        return false;
    }
    target.SendPageCommand(pageId, cmd->GetPageCmd());
    return true;
}

bool CommandLineHandler::MakePageBundle(const hollin_cmd::CmdMaker& command, cf::KBundle& in) {
    if (command.GetValues().empty()) return false;
    for (const auto& item : command.GetValues()) in.SetString(item.first, item.second);
    return true;
}
