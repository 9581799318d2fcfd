#pragma once
// A thin dialog on the dialog view for the view's tests: it records the element
// notices its window receives and the system commands it is sent (consumed here: a
// move command would enter the system's move loop), and builds test elements that
// record their element messages from the tags "rec", "testtext", "testbutton" and
// "testradio" (class names "rec", "text", "button", "radio").
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "zywin/controls/CZyDialogViewImplEx.h"
#include "zywin/core/IZyControlCreator.h"

class ViewTestElement : public CZyWindow {
public:
    explicit ViewTestElement(const char* className) : className_(className) {}
    bool IsClass(const char* tag) const override { return IsTag(tag, className_.c_str()); }
    const char* GetClassName() const override { return className_.c_str(); }
    BOOL HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

    // Mouse messages received (WM_MOUSEMOVE, WM_LBUTTONDOWN ... WM_MOUSELEAVE).
    std::vector<UINT> messages;
    // Registered item messages received.
    std::vector<UINT> itemMessages;
    std::vector<WPARAM> itemWParams;

private:
    std::string className_;
};

class TestElementCreator : public IZyControlCreator {
public:
    CZyWindow* CreateControl(const char* tag) override;
};

struct DialogNote {
    UINT code;
    int id;
    std::string tag;  // "<null>" for a null tag
};

// Layout ids of the test program's resources.
enum { kViewLayout = 7001, kResizableLayout = 7002, kBadRootLayout = 7003, kLayeredLayout = 7004 };

class TestDialog : public CZyDialogViewImplEx<TestDialog> {
public:
    explicit TestDialog(int layoutId);

    BEGIN_MSG_MAP(TestDialog)
        MESSAGE_HANDLER(WM_CREATE, OnCreate)
        MESSAGE_HANDLER(WM_SYSCOMMAND, OnSysCommand)
        MESSAGE_HANDLER(WM_APP, OnRunAction)
        NOTIFY_ID_HANDLER(-1, OnDialogNotify)
        CHAIN_MSG_MAP(CZyDialogViewImplEx<TestDialog>)
    END_MSG_MAP()

    int OnDialogCreated() override;

    // Run once the window exists (posted, so it runs inside a modal loop).
    std::function<void(TestDialog&)> onCreated;
    std::vector<DialogNote> notes;
    std::vector<WPARAM> sysCommands;
    // The window's size when it was made (WM_CREATE).
    SIZE sizeAtCreate = {-1, -1};

    ViewTestElement* Element(int id) { return static_cast<ViewTestElement*>(FindChildByCmdID(id)); }
    // Client-area centre of the element with the id.
    POINT CentreOf(int id);
    LRESULT SendMouse(UINT message, POINT point, WPARAM flags = 0);

private:
    LRESULT OnCreate(UINT, WPARAM, LPARAM, BOOL& bHandled);
    LRESULT OnSysCommand(UINT, WPARAM wParam, LPARAM, BOOL&);
    LRESULT OnRunAction(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnDialogNotify(int, LPNMHDR header, BOOL& bHandled);

    TestElementCreator creator_;
};

// The same dialog under the main window's class name.
class MainClassDialog : public CZyDialogViewImplEx<MainClassDialog> {
public:
    DECLARE_WND_CLASS(ZY_MAIN_DIALOG_CLASS_NAME)
    MainClassDialog() : CZyDialogViewImplEx<MainClassDialog>(kLayeredLayout) {}
};

// The window's class name.
std::wstring ClassOf(HWND window);
