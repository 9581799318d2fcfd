#pragma once
// What a command line (the start's own, or one a later start handed over) does to the
// main window: a page selection with the page's own command, or nothing with a log line.
// The main window carries the steps out; the native fuzz target of the hand-over runs the
// same steps against a recorder.
#include <string>

#include "CString.h"
#include "zywin/core/ZySharePtr.h"

namespace cf {
class KBundle;
}
namespace hollin_cmd {
class CmdMaker;
}

class CommandLineHandler {
public:
    // The steps a command takes, in the order Run takes them.
    class ITarget {
    public:
        virtual void SetStartSource(int from) = 0;
        virtual void SetPageSource(const CString& pageId, int from) = 0;
        // False when the page cannot be shown; the command is then refused.
        virtual bool ShowPage(const CString& pageId) = 0;
        virtual void SendPageCommand(const CString& pageId, ZySharePtr<hollin_cmd::CmdMaker> command) = 0;

    protected:
        ~ITarget() {}
    };

    // True when the command selected a page (and the page got its command); a refused
    // command is logged and takes no step past the page's source. At start-up the
    // command's "from" is the start's source.
    static bool Run(const wchar_t* text, bool atStartup, ITarget& target);

    // The page command's values as the bundle a page module receives; false when the
    // command has none (nothing is sent then).
    static bool MakePageBundle(const hollin_cmd::CmdMaker& command, cf::KBundle& in);

    // Another process's text as one short log line: cut, control characters replaced.
    static std::wstring LogExcerpt(const wchar_t* text);
};
