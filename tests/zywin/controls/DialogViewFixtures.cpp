/*
 * Notes what a dialog view passes to its elements and its window, so tests can compare lists
 * afterwards. Elements record mouse and registered messages and still hand them to the base class;
 * the dialog records its size and notices but leaves them unhandled for the chained view. A
 * callback in onCreated is started by a posted message, so it runs once messages are pumped.
 */
#include "DialogViewFixtures.h"

BOOL ViewTestElement::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    // WM_MOUSELEAVE lies outside the WM_MOUSEFIRST to WM_MOUSELAST range and needs its own test.
    if ((message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) || message == WM_MOUSELEAVE) messages.push_back(message);
    // Registered window messages start at 0xC000. Both lists grow together, so equal indexes
    // belong to one message.
    if (message >= 0xC000) {
        itemMessages.push_back(message);
        itemWParams.push_back(wParam);
    }
    return CZyWindow::HandleMessage(window, message, wParam, lParam, result);
}

CZyWindow* TestElementCreator::CreateControl(const char* tag) {
    static const struct {
        const char* tag;
        const char* className;
    } kTags[] = {{"rec", "rec"}, {"testtext", "text"}, {"testbutton", "button"}, {"testradio", "radio"}};
    for (const auto& entry : kTags) {
        if (strcmp(tag, entry.tag) == 0) return new ViewTestElement(entry.className);
    }
    return nullptr;
}

TestDialog::TestDialog(int layoutId) : CZyDialogViewImplEx<TestDialog>(layoutId) {
    GetControlCreator().SetNext(&creator_);
}

LRESULT TestDialog::OnCreate(UINT, WPARAM, LPARAM, BOOL& bHandled) {
    RECT rect = {};
    GetWindowRect(&rect);
    sizeAtCreate = SIZE{rect.right - rect.left, rect.bottom - rect.top};
    bHandled = FALSE;
    return 0;
}

int TestDialog::OnDialogCreated() {
    if (onCreated) PostMessage(WM_APP);
    return 0;
}

POINT TestDialog::CentreOf(int id) {
    CZyWindow* element = FindChildByCmdID(id);
    if (!element) return POINT{-1, -1};
    const RECT& r = element->Rect();
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

LRESULT TestDialog::SendMouse(UINT message, POINT point, WPARAM flags) {
    return SendMessage(message, flags, MAKELPARAM(point.x, point.y));
}

LRESULT TestDialog::OnSysCommand(UINT, WPARAM wParam, LPARAM, BOOL&) {
    sysCommands.push_back(wParam);
    return 0;
}

LRESULT TestDialog::OnRunAction(UINT, WPARAM, LPARAM, BOOL&) {
    if (onCreated) onCreated(*this);
    return 0;
}

LRESULT TestDialog::OnDialogNotify(int, LPNMHDR header, BOOL& bHandled) {
    const ZyDialogNotify* notify = reinterpret_cast<const ZyDialogNotify*>(header);
    // Only a notice sent in the dialog's own name is read as a ZyDialogNotify. A null tag is
    // replaced, since a std::string cannot be built from a null pointer.
    if (header->hwndFrom == m_hWnd)
        notes.push_back(DialogNote{notify->hdr.code, notify->id, notify->tag ? notify->tag : "<null>"});
    bHandled = FALSE;
    return 0;
}

std::wstring ClassOf(HWND window) {
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return name;
}
