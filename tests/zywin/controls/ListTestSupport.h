#pragma once
// Test doubles for the lists: an element that records the element messages it gets,
// and a hidden window that records what is sent to it as a host.
#include <windows.h>

#include <ostream>
#include <string>
#include <vector>

#include "CWindowImpl.h"
#include "zywin/core/CZyWindow.h"

// Rectangles compared and printed by the test assertions.
inline bool operator==(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline void PrintTo(const RECT& r, std::ostream* os) {
    *os << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}

struct RecordedMessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// Records every element message and answers them as a plain element would.
class RecordingElement : public CZyWindow {
public:
    bool IsClass(const char* tag) const override { return IsTag(tag, GetClassName()); }
    const char* GetClassName() const override { return "recording"; }
    BOOL HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

    // The recorded messages of one number.
    std::vector<RecordedMessage> Of(UINT message) const;

    std::vector<RecordedMessage> messages;
    LRESULT answer = 0;  // result for the messages that are not the element's own
};

// A ZyListNotify as the host received it (texts copied out of the record).
struct ReceivedListNotify {
    HWND window;
    INT_PTR idFrom;
    UINT code;
    int listId;
    int event;
    int index;
    std::string listClass;
    int childId;
    std::string childClass;
    bool longForm;
    int elementId;
    std::string elementClass;
    int checked;
    int uniqueId;
};

// A hidden window that records the notifications, redraws, tips and host questions the
// list sends to its host.
class RecordingHost : public CWindowImpl<RecordingHost, CWindow, CFrameWinTraits> {
public:
    RecordingHost();
    ~RecordingHost() override;

    BOOL ProcessWindowMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult,
                              DWORD dwMsgMapID = 0) override;

    // Events of the list notifications received, in order.
    std::vector<int> Events() const;
    void Clear();

    std::vector<ReceivedListNotify> notifies;
    std::vector<RECT> redraws;
    std::vector<UINT> redrawElements;
    std::vector<std::wstring> tips;
    std::vector<UINT> otherNotifyCodes;
    int hostQuestions = 0;
    LRESULT translucent = 0;
};
