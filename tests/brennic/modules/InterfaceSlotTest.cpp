// The interfaces page DLLs and the reporting DLL call by slot keep every operation at
// its slot: a slot moved or inserted would make those DLLs call the wrong function.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "brennic/IPageMoudleTelvo.h"
#include "brennic/ITaskSchedulerMgr.h"
#include "brennic/ITelvoClient2.h"
#include "brennic/modules/IMainWindow.h"
#include "brennic/modules/IPageModule.h"
#include "brennic/modules/IPageModuleHost.h"

namespace {

// The table slot a pointer to a virtual member function names (a virtual one holds
// 1 + the slot's byte offset in the table).
template <class F>
long Slot(F f) {
    // The copy below takes only the first word of the pointer, the one that tells virtual from
    // non-virtual here. A compiler that lays these pointers out in another size stops at this line
    // instead of giving meaningless slot numbers.
    static_assert(sizeof(F) == 2 * sizeof(void*), "member function pointer of two words");
    uintptr_t raw = 0;
    std::memcpy(&raw, &f, sizeof(raw));
    // An odd word marks a virtual function. With 8-byte pointers slot 10 is held as 81, and (81 -
    // 1) / 8 gives 10 back. A non-virtual function's word is its even address, so it answers -1,
    // which no expected slot equals.
    return (raw & 1) ? static_cast<long>((raw - 1) / sizeof(void*)) : -1;
}

}  // namespace

// Inserting an operation at slot 3 would make Initialize answer 4 and shift every later line by
// one. The checks are EXPECTs, so a single run lists all the slots that moved. An operation
// appended after the last one leaves these numbers as they are.
TEST(InterfaceSlotTest, PageModuleSlots) {
    using M = lumora::IPageModule;
    EXPECT_EQ(0, Slot(&M::AddRef));
    EXPECT_EQ(1, Slot(&M::Release));
    EXPECT_EQ(2, Slot(&M::PreInit));
    EXPECT_EQ(3, Slot(&M::Initialize));
    EXPECT_EQ(4, Slot(&M::Uninit));
    EXPECT_EQ(5, Slot(&M::Command));
    EXPECT_EQ(6, Slot(&M::Show));
    EXPECT_EQ(7, Slot(&M::SetPos));
    // The placeholder counts as an entry: without it CanQuit would slide from 9 to 8.
    EXPECT_EQ(8, Slot(&M::Reserved8));
    EXPECT_EQ(9, Slot(&M::CanQuit));
    EXPECT_EQ(10, Slot(&M::OnDisplayModeChanged));
}

// Each operation is named without a signature, which works only while the interface has one
// function of that name. An overload would leave F undeducible and the test would not compile.
TEST(InterfaceSlotTest, PageModuleHostSlots) {
    using H = lumora::IPageModuleHost;
    EXPECT_EQ(0, Slot(&H::GetHostVersion));
    EXPECT_EQ(1, Slot(&H::ActivateModule));
    EXPECT_EQ(2, Slot(&H::SelectPage));
    EXPECT_EQ(3, Slot(&H::GetActiveModule));
    EXPECT_EQ(4, Slot(&H::Notify));
    EXPECT_EQ(5, Slot(&H::GetMainHwnd));
    EXPECT_EQ(6, Slot(&H::SendModuleCommand));
    EXPECT_EQ(7, Slot(&H::GetModuleId));
    EXPECT_EQ(8, Slot(&H::ShowMainMenu));
    EXPECT_EQ(9, Slot(&H::RequestClose));
    EXPECT_EQ(10, Slot(&H::SetDisplayMode));
    EXPECT_EQ(11, Slot(&H::GetDisplayMode));
    EXPECT_EQ(12, Slot(&H::BeginDragMove));
    EXPECT_EQ(13, Slot(&H::AddDisplayModeListener));
    EXPECT_EQ(14, Slot(&H::RemoveDisplayModeListener));
    EXPECT_EQ(15, Slot(&H::Reserved15));
    EXPECT_EQ(16, Slot(&H::GetPageTelvo));
    EXPECT_EQ(17, Slot(&H::PostCommandLine));
    EXPECT_EQ(18, Slot(&H::GetTaskSchedulerMgr));
    EXPECT_EQ(19, Slot(&H::CreateRcmdEntryCfgMgr));
    // The nested listener is an interface with a table of its own, so its count starts again at 0.
    EXPECT_EQ(0, Slot(&H::IWndDisplayModeListener::OnWndDisplayModeChanged));
}

TEST(InterfaceSlotTest, SchedulerAndReporterSlots) {
    using S = lumora::ITaskSchedulerMgr;
    EXPECT_EQ(0, Slot(&S::GetInterfaceVersion));
    EXPECT_EQ(1, Slot(&S::IsWorking));
    EXPECT_EQ(2, Slot(&S::IsTaskRunning));
    EXPECT_EQ(3, Slot(&S::PushRunningTask));
    EXPECT_EQ(4, Slot(&S::PopRunningTask));
    EXPECT_EQ(5, Slot(&S::AddListener));
    EXPECT_EQ(6, Slot(&S::RemoveListener));
    EXPECT_EQ(0, Slot(&S::IListener::OnWorkingStateChanged));
    EXPECT_EQ(1, Slot(&S::IListener::OnTaskPopped));

    using T = lumora::IPageMoudleTelvo;
    EXPECT_EQ(0, Slot(&T::GetInterfaceVersion));
    EXPECT_EQ(1, Slot(&T::Report));
    EXPECT_EQ(2, Slot(&T::ReportByModule));
    EXPECT_EQ(3, Slot(&T::ReportActivePage));

    // Only some slots are named here, yet the gaps are still guarded: adding or removing an entry
    // anywhere before slot 18 moves SetTableDescription.
    EXPECT_EQ(1, Slot(&ITelvoClient2::IsUsable));
    EXPECT_EQ(2, Slot(&ITelvoClient2::Release));
    EXPECT_EQ(5, Slot(&ITelvoClient2::SetInt));
    EXPECT_EQ(6, Slot(&ITelvoClient2::SetString));
    EXPECT_EQ(8, Slot(&ITelvoClient2::Send));
    EXPECT_EQ(9, Slot(&ITelvoClient2::PreSendQuery));
    EXPECT_EQ(18, Slot(&ITelvoClient2::SetTableDescription));
}

TEST(InterfaceSlotTest, MainWindowSlots) {
    EXPECT_EQ(0, Slot(&IMainWindow::GetHwnd));
    EXPECT_EQ(1, Slot(&IMainWindow::GetPageRect));
    EXPECT_EQ(2, Slot(&IMainWindow::ShowMainMenu));
    EXPECT_EQ(3, Slot(&IMainWindow::Quit));
    EXPECT_EQ(4, Slot(&IMainWindow::SetDisplayMode));
    EXPECT_EQ(5, Slot(&IMainWindow::GetDisplayMode));
    EXPECT_EQ(6, Slot(&IMainWindow::BeginDragMove));
    EXPECT_EQ(7, Slot(&IMainWindow::SelectPage));
    EXPECT_EQ(8, Slot(&IMainWindow::PostPreloadPage));
    EXPECT_EQ(9, Slot(&IMainWindow::GetDialogContext));
    EXPECT_EQ(10, Slot(&IMainWindow::PostCommandLine));
}
