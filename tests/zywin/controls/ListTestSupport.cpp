/*
 * Recorders for the two ends of a list's traffic: an element that logs the messages reaching it,
 * and a host window that sorts what it is sent into separate lists. Structures and texts behind
 * message pointers are copied during the call, so tests can read the records after the sender's
 * data is gone.
 */
#include "ListTestSupport.h"

#include "zywin/controls/ZyListNotify.h"
#include "zywin/core/ZyRedrawNotify.h"

BOOL RecordingElement::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    messages.push_back(RecordedMessage{message, wParam, lParam});
    // From 0x8000 (WM_APP) upwards the test's own answer is returned and the base class is not
    // asked; lower numbers get the base handling after being logged.
    if (message >= 0x8000) return Handled(result, answer);
    return CZyWindow::HandleMessage(window, message, wParam, lParam, result);
}

std::vector<RecordedMessage> RecordingElement::Of(UINT message) const {
    std::vector<RecordedMessage> out;
    for (const RecordedMessage& m : messages)
        if (m.message == message) out.push_back(m);
    return out;
}

RecordingHost::RecordingHost() { Create(nullptr, nullptr, L"recordinghost"); }

RecordingHost::~RecordingHost() {
    // A window that is already gone is not destroyed a second time.
    if (IsWindow()) DestroyWindow();
}

namespace {
// A std::string must not be built from a null pointer, so null becomes a visible marker.
std::string Text(const char* text) { return text ? text : "(null)"; }
}  // namespace

BOOL RecordingHost::ProcessWindowMessage(HWND, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult, DWORD) {
    switch (uMsg) {
    case WM_NOTIFY: {
        // Both known records begin with an NMHDR, so its code decides which cast is valid.
        const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->code == ZyRedrawNotify::kCode) {
            const ZyRedrawNotify* redraw = reinterpret_cast<const ZyRedrawNotify*>(lParam);
            redraws.push_back(redraw->rect);
            redrawElements.push_back(redraw->element);
        } else if (header->code == ZyListNotify::kCode) {
            const ZyListNotify* n = reinterpret_cast<const ZyListNotify*>(lParam);
            ReceivedListNotify r = {};
            r.window = n->hdr.hwndFrom;
            r.idFrom = static_cast<INT_PTR>(n->hdr.idFrom);
            r.code = n->hdr.code;
            r.listId = n->listId;
            r.event = n->event;
            r.index = n->index;
            r.listClass = Text(n->listClass);
            r.childId = n->childId;
            r.childClass = Text(n->childClass);
            r.longForm = n->event >= ZyListNotify::kItemFirst;
            // Only events from kItemFirst on come with the longer record; reading these fields for
            // a lower event would run past the sender's structure. They stay zero or empty then.
            if (r.longForm) {
                const ZyListNotifyEx* x = reinterpret_cast<const ZyListNotifyEx*>(lParam);
                r.elementId = x->elementId;
                r.elementClass = Text(x->elementClass);
                r.checked = x->checked;
                r.uniqueId = x->uniqueId;
            }
            notifies.push_back(r);
        } else {
            otherNotifyCodes.push_back(header->code);
        }
        lResult = 0;
        return TRUE;
    }
    case 0x81F5:
        // A null text is recorded as an empty string, so the call still counts.
        tips.push_back(wParam ? std::wstring(reinterpret_cast<LPCWSTR>(wParam)) : std::wstring());
        lResult = 0;
        return TRUE;
    case 0x81F7:
        ++hostQuestions;
        if (lParam) *reinterpret_cast<HWND*>(lParam) = m_hWnd;
        lResult = 1;
        return TRUE;
    case 0x81F8:
        lResult = translucent;
        return TRUE;
    default:
        return FALSE;
    }
}

std::vector<int> RecordingHost::Events() const {
    std::vector<int> out;
    for (const ReceivedListNotify& n : notifies) out.push_back(n.event);
    return out;
}

// The translucent answer is left alone, as it is a setting of the test and not a record.
void RecordingHost::Clear() {
    notifies.clear();
    redraws.clear();
    redrawElements.clear();
    tips.clear();
    otherNotifyCodes.clear();
    hostQuestions = 0;
}
