#pragma once
// The shell's main window: the navigation column of page tabs, the common header and the
// page area where the active page module draws. It owns the page-module host, turns tab
// clicks and command lines (the start's and those handed over by later starts) into page
// selections and page commands, runs the main-menu commands, applies display modes and
// decides at close whether the quit guide keeps the window open.
//
// Everything runs on the UI thread; other threads and processes reach it only through
// PostCommandLine and PostPreloadPage, which post to the window's own queue.
#include <windows.h>

#include <map>

#include "CString.h"
#include "brennic/HandOverQueue.h"
#include "brennic/IHandOverSource.h"
#include "brennic/IHandOverTarget.h"
#include "brennic/IMenuButtonOwner.h"
#include "brennic/QuitGuideAction.h"
#include "brennic/modules/IMainWindow.h"
#include "zywin/controls/CZyDialogMenuImpl.h"
#include "zywin/controls/ZyDialogViewExtend.h"
#include "zywin/core/CWHRoundRectFrameHelper.h"
#include "zywin/core/IRunnable.h"
#include "zywin/core/WndShadowHelper.h"
#include "zywin/core/ZyRefImpl.h"
#include "zywin/core/ZyRefPtr.h"
#include "zywin/core/ZySharePtr.h"

class CZyRoundDialogMenu;
class PageModuleMgr;
namespace hollin_cmd {
class CmdMaker;
}
namespace zycomponent {
class CommonHeaderComponent;
}

class MainDlg : public ZyWin::ZyDialogViewExtend<MainDlg>,
                public ZyWin::WndShadowHelper<MainDlg>,
                public CWHRoundRectFrameHelper<MainDlg>,
                public IMainWindow,
                public CZyDialogMenuImpl<CZyDialogMenu>::IZYMenuCmdListener,
                public IHandOverTarget,
                public IMenuButtonOwner {
public:
    DECLARE_WND_CLASS(ZY_MAIN_DIALOG_CLASS_NAME)

    // One tab of the navigation column: the button's element id and its page.
    class TabItemUICfg : public ZyRefImpl {
    public:
        TabItemUICfg(int id, const wchar_t* pageId) : tabId(id), pageModuleId(pageId) {}
        int tabId;
        CString pageModuleId;
    };
    typedef std::map<int, ZyRefPtr<TabItemUICfg>> TabMap;

    // Element ids of the main layout. A tab's icon, caption and highlight panel follow
    // its button id as +1, +2 and +3.
    static const int kHeaderHostId = 100000;
    static const int kPageAreaId = 3000;
    static const int kFirstTabId = 2000;
    static const int kLastTabId = 2600;
    static const int kLayoutId = 100;
    static const int kIconId = 107;

    MainDlg();
    ~MainDlg() override;
    MainDlg(const MainDlg&) = delete;
    MainDlg& operator=(const MainDlg&) = delete;

    // How the session's end ends the system's menu tracking on this thread (EndMenu, the
    // documented way); tests replace it to see it asked, since under Wine the session's
    // end's other steps end a menu as well.
    using MenuEnder = BOOL(WINAPI*)();
    static void SetMenuEnder(MenuEnder end);

    // Set by wWinMain before the window is created.
    void SetStartCommandLine(const wchar_t* text) { startCommandLine_ = text ? text : L""; }
    const CString& GetStartCommandLine() const { return startCommandLine_; }
    // Set by wWinMain: stopped once this window has decided to close (not owned).
    void SetHandOverSource(IHandOverSource* source) { handOverSource_ = source; }

    // IMainWindow.
    HWND GetHwnd() override { return WindowHandle(); }
    RECT GetPageRect() override;
    int ShowMainMenu(const POINT* point) override;
    int Quit(const wchar_t* reason) override;
    void SetDisplayMode(int mode) override;
    int GetDisplayMode() override { return displayMode_; }
    void BeginDragMove() override;
    int SelectPage(const wchar_t* id) override;
    int PostPreloadPage(const wchar_t* id, int delayMs) override;
    ZyWin::IZyDialogWndContext* GetDialogContext() override { return DialogContext(); }
    // Copies the text and handles it later on the UI thread; any thread.
    void PostCommandLine(const wchar_t* text) override;
    // IHandOverTarget: as PostCommandLine. Taken only from the creation hook on, when
    // the window exists, until the modal loop ends: false before and after.
    bool TakeCommandLine(const wchar_t* text) override;

    BEGIN_MSG_MAP(MainDlg)
        MESSAGE_HANDLER(WM_NOTIFY, OnNotifyMsg)
        MESSAGE_HANDLER(WM_SIZE, OnSizeMsg)
        MESSAGE_HANDLER(WM_DESTROY, OnDestroyMsg)
        MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialogMsg)
        MESSAGE_HANDLER(WM_SYSCOMMAND, OnSysCommandMsg)
        MESSAGE_HANDLER(WM_CLOSE, OnCloseMsg)
        MESSAGE_HANDLER(WM_QUERYENDSESSION, OnQueryEndSessionMsg)
        MESSAGE_HANDLER(WM_ENDSESSION, OnEndSessionMsg)
        MESSAGE_HANDLER(WM_PAINT, OnPaintMsg)
        CHAIN_MSG_MAP(ZyWin::ZyDialogViewExtend<MainDlg>)
    END_MSG_MAP()

    // Window events, called by the window's message map.
    LRESULT OnInitDialog();
    // The window and its layout exist: the start command, the default page, pre-loading.
    int OnDialogCreated() override;
    // The modal loop, and after it, however it ended, every command line taken so far
    // (out of sight: the window is hidden first).
    void RunModalLoop() override;
    // True when the command was taken here (the default handling must not run).
    bool OnSysCommand(WPARAM command);
    // A close message, from this program or another: the same way as the close command.
    void OnClose();
    // The session ends (`ending`) or the ending was called off.
    void OnEndSession(bool ending);
    void OnSize(int cx, int cy);
    void OnDestroy();
    // True while the first paint is handled here; later paints are the view's.
    bool OnPaint();
    void OnTabClick(int id);
    // A main-menu item was clicked: starts its sibling program and reports it.
    void OnMenuCmd(CZyDialogMenu* topMenu, const wchar_t* itemName) override;
    // IMenuButtonOwner: the header's menu button closes the menu its press found open.
    bool CloseMenuOpenAtPress(DWORD pressTime) override;

    // True when the command selected a page (and the page got its command); a refused
    // command is logged and changes nothing.
    bool HandleCommand(const wchar_t* text, bool atStartup);
    void SendCommandToPage(const CString& pageId, ZySharePtr<hollin_cmd::CmdMaker> command);
    void SendCommandStringToPage(const CString& pageId, const CString& text);
    bool SelectPageImpl(CString id);
    void UpdateTabHighlight();
    void ActivateMainWindow();
    void OnPostedCommandLine(CString text);
    // Handles every command line taken so far, in order (UI thread).
    void RunTakenCommands();
    bool PreloadPage(ZySharePtr<CString> id);
    void RelayoutPage();

    PageModuleMgr* GetHost() const { return host_; }
    // The main menu once made, else null.
    CZyRoundDialogMenu* GetMainMenu() const { return mainMenu_; }
    const TabMap& GetTabs() const { return tabs_; }
    const CString& GetHighlightedPage() const { return highlightedPage_; }
    // The tab of a page id (compared without case), or null.
    const TabItemUICfg* FindTabByPage(const CString& pageId) const;

protected:
    // What the logic needs of its window; the dialog view supplies it, tests a plain window.
    virtual HWND WindowHandle() { return m_hWnd; }
    virtual ZyWin::IZyDialogWndContext* DialogContext() { return this; }
    // An element attribute; without redraw it changes as while loading.
    virtual bool SetElementAttribute(int id, const char* name, const char* value, bool redraw);
    virtual bool SetElementVisible(int id, bool show);
    // The element's rectangle in the window's client coordinates.
    virtual bool GetElementRect(int id, RECT* out);
    // Runs the closure on the UI thread after the delay; any thread. The key cancels it.
    virtual bool PostClosure(const ZyRefPtr<ZyWin::IRunnable>& closure, UINT_PTR key, DWORD delayMs);
    // Ends the modal loop with the code; answers whether the wake-up was posted.
    virtual int EndModal(int code);
    // The quit guide for the active page: 1 and 3 keep the window open.
    virtual int RunQuitGuide(const CString& pageId);
    // The main menu at a screen point: its popup result.
    virtual int PopupMainMenu(POINT screenPoint);
    // The common header in the host element; removed again at WM_DESTROY.
    virtual void AttachHeader();
    virtual void DetachHeader();
    // The header's menu button, bottom-left corner in client coordinates.
    virtual bool GetMenuButtonCorner(POINT* out);
    // Paints through the dialog view.
    virtual void PaintView();

private:
    LRESULT OnNotifyMsg(UINT, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnSizeMsg(UINT, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnDestroyMsg(UINT, WPARAM, LPARAM, BOOL& handled);
    LRESULT OnInitDialogMsg(UINT, WPARAM, LPARAM, BOOL& handled);
    LRESULT OnSysCommandMsg(UINT, WPARAM wParam, LPARAM, BOOL& handled);
    LRESULT OnPaintMsg(UINT, WPARAM, LPARAM, BOOL& handled);
    LRESULT OnCloseMsg(UINT, WPARAM, LPARAM, BOOL& handled);
    LRESULT OnQueryEndSessionMsg(UINT, WPARAM, LPARAM, BOOL& handled);
    LRESULT OnEndSessionMsg(UINT, WPARAM wParam, LPARAM, BOOL& handled);

    void InitTabItems();
    void SetIcons();
    void PostPreloadAll();
    void ReportActivePage(int action);
    void StopTakingCommands();
    // The window's own ways to close (the close message and command): the host's close
    // request, which the header and the pages take too. Dropped while a modal pop-up
    // disables the window.
    void AskToClose(const wchar_t* reason);
    // A minimised window is restored.
    void BringBackForClose();
    // The loop ends: hidden, command lines acted on, then the modal end.
    int EndMainLoop();
    // The session ends: every loop on this thread is told to end.
    void EndLoops();

    CZyRoundDialogMenu* mainMenu_;
    PageModuleMgr* host_;
    int displayMode_;
    zycomponent::CommonHeaderComponent* commonHeader_;
    TabMap tabs_;
    CString startCommandLine_;
    CString highlightedPage_;
    int firstPaint_;
    QuitGuideAction quitGuide_;
    HandOverQueue takenCommands_;
    IHandOverSource* handOverSource_;
};
