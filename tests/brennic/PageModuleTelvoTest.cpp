// Usage reporting: the table descriptions, page-action records as the reporting DLL
// stand-in receives them, and records still queued at exit.
#include <gtest/gtest.h>

#include "brennic/PageModuleTelvo.h"
#include "brennic/TelvoTable.h"
#include "brennic/modules/PageModuleMgr.h"
#include "modules/HostUnderTest.h"
#include "modules/ShellTestFolder.h"

namespace {

using Entries = std::vector<StandinLog::Entry>;

// The calls the reporting client receives for one page-action record.
Entries PageActionRecord(int source, int inSource, int page, int action) {
    // The log is compared as a whole, so the order of these calls matters as much as their values.
    // The three last fields are 2 in each expected record, and PreSendQuery has to answer 0 before
    // Send follows.
    return {{L"GetExportInterface", L"ITelvoClient2"},
            {L"IsUsable", L"1"},
            {L"SetTableDescription", L"marlo_mainpage_action:104 source:int in_source:int page:byte action:int "
                                     L"is_vip:byte is_login:byte ver:byte"},
            {L"SetInt", L"source", std::to_wstring(source)},
            {L"SetInt", L"in_source", std::to_wstring(inSource)},
            {L"SetInt", L"page", std::to_wstring(page)},
            {L"SetInt", L"action", std::to_wstring(action)},
            {L"SetInt", L"is_vip", L"2"},
            {L"SetInt", L"is_login", L"2"},
            {L"SetInt", L"ver", L"2"},
            {L"PreSendQuery", L"0"},
            {L"Send", L"0"},
            {L"Release"}};
}

}  // namespace

// A description is "name:number" followed by "field:type" pairs in table order. The byte and bit
// types show up only in this text, since the records write such fields with SetInt as well.
TEST(TelvoTableTest, DescriptionsNameTableNumberAndEveryFieldWithItsType) {
    EXPECT_EQ(CString(L"marlo_mainpage_action:104 source:int in_source:int page:byte action:int is_vip:byte "
                      L"is_login:byte ver:byte"),
              TelvoTable::MainPageAction().Describe());
    EXPECT_EQ(CString(L"fendrix_pop_show:131 popname:string click:byte popstyle:byte num1:int num2:int "
                      L"softname:string checkbox:bit scene:byte ver:byte"),
              TelvoTable::PopShow().Describe());
    EXPECT_EQ(CString(L"fendrix_pop_noshow:133 popname:string popstyle:byte scene:byte nshow:byte "
                      L"errormsg:string ver:byte num2:int"),
              TelvoTable::PopNoShow().Describe());
}

QV_CHILD(telvo_page_actions) {
    HostUnderTest t;
    PageModuleMgr& host = t.host;
    PageModuleTelvo* telvo = host.GetTelvo();
    lumora::IPageMoudleTelvo* reporter = host.GetPageTelvo();
    CHILD_CHECK(reporter == telvo && reporter->GetInterfaceVersion() == 1);
    // Becomes the source field of each record below, while the 6 given to SetPageSource becomes
    // in_source for that one page.
    telvo->SetStartSource(5);
    // Before the posted table fill may have run: the lookup fills it itself.
    telvo->SetPageSource(L"PageModuleId_TrashClean", 6);
    // An id without a page must be ignored: the parent's expected log has no trace of it.
    telvo->SetPageSource(L"PageModuleId_Unknown", 6);
    reporter->Report(L"PageModuleId_TrashClean", 1);
    reporter->Report(L"pagemoduleid_trashclean", 1);  // ids are exact
    // A null id sends nothing, just like a null module below.
    reporter->Report(nullptr, 1);
    reporter->ReportActivePage(7);  // no active page
    reporter->ReportByModule(nullptr, 8);
    PageModuleImpl* trash = host.GetModule(L"PageModuleId_TrashClean");
    // ReportActivePage takes its page from the host, so the same call that was dropped with 7
    // yields a record with 12 once a page is active.
    CHILD_CHECK(trash && host.ActivateModule(trash) == 0);
    reporter->ReportActivePage(12);
    reporter->ReportByModule(trash->Module(), 11);
    // Right away: the queued records (slow to send) still go out before the end.
    host.Uninit();
    return 0;
}

TEST(PageModuleTelvoTest, PageActionsReachTheReportingDllBeforeExit) {
    ShellTestFolder folder({L"nyxstat.dll", L"nyxrubbish.dll"});
    // Slow sends keep records waiting when the child reaches Uninit. With quick ones the queue
    // could be empty by then, and the test would not show that Uninit drains it.
    folder.Side(L"nyxstat.send_ms", "300");
    ASSERT_EQ(0, folder.Run("telvo_page_actions"));
    Entries expected;
    // These are the three accepted calls in calling order: by id, by active page, by module.
    // Actions 7 and 8 and the second 1, sent under the lower-case id, must not appear.
    for (int action : {1, 12, 11}) {
        Entries record = PageActionRecord(5, 6, 2, action);
        expected.insert(expected.end(), record.begin(), record.end());
    }
    EXPECT_EQ(expected, folder.Log(L"nyxstat"));
}

// Returns 0 whether or not the record was delivered, so the parent judges delivery by the log
// alone.
QV_CHILD(telvo_one_report) {
    HostUnderTest t;
    PageModuleMgr& host = t.host;
    host.GetPageTelvo()->Report(L"PageModuleId_Defrag", 2);
    host.Uninit();
    return 0;
}

TEST(PageModuleTelvoTest, ClientThatRefusesOrIsMissingDropsTheRecord) {
    {
        ShellTestFolder folder({L"nyxstat.dll"});
        // A client that answers 0 to IsUsable is released at once, before it gets a table
        // description or a field.
        folder.Side(L"nyxstat.unusable");
        ASSERT_EQ(0, folder.Run("telvo_one_report"));
        EXPECT_EQ((Entries{{L"GetExportInterface", L"ITelvoClient2"}, {L"IsUsable", L"0"}, {L"Release"}}),
                  folder.Log(L"nyxstat"));
    }
    {
        ShellTestFolder folder({L"nyxstat.dll"});
        folder.Side(L"nyxstat.nosend");
        ASSERT_EQ(0, folder.Run("telvo_one_report"));
        Entries log = folder.Log(L"nyxstat");
        // Keeps the index size() - 2 below from wrapping round on a short log.
        ASSERT_GE(log.size(), 2u);
        // PreSendQuery answering 1 stops the record late: the fields are already set, but Release
        // follows directly with no Send between.
        EXPECT_EQ((StandinLog::Entry{L"PreSendQuery", L"1"}), log[log.size() - 2]);
        EXPECT_EQ(StandinLog::Entry{L"Release"}, log.back());
        // Entries 0 to 2 are the interface, the usable check and the description, 3 and 4 the two
        // sources, so 5 is the page. Defrag is page 7.
        EXPECT_EQ((StandinLog::Entry{L"SetInt", L"page", L"7"}), log[5]);
    }
    {
        ShellTestFolder folder;  // no reporting DLL at all
        EXPECT_EQ(0, folder.Run("telvo_one_report"));
    }
}
