#pragma once
// Message maps: a class lists the messages it handles between BEGIN_MSG_MAP and
// END_MSG_MAP, which define its ProcessWindowMessage. Entries are tried in order; an
// entry's handler gets the handled flag set, and a handler that clears it lets the
// message go on to the later entries, the chained maps (CHAIN_MSG_MAP: a base class or
// a mixin), and finally the default window procedure. The flag is a member of the map
// (IsMsgHandled/SetMsgHandled) saved and restored around each message, so a message
// sent while a handler runs leaves the outer handler's flag as it was.
//
// Handler forms:
//   MESSAGE_HANDLER:  LRESULT OnX(UINT msg, WPARAM, LPARAM, BOOL& bHandled)
//   COMMAND_*:        LRESULT OnX(WORD notifyCode, WORD id, HWND control, BOOL& bHandled)
//   NOTIFY_*:         LRESULT OnX(int idCtrl, LPNMHDR header, BOOL& bHandled)
#include <windows.h>

// Keeps a map's handled flag across one message.
class MessageHandledScope {
public:
    explicit MessageHandledScope(BOOL& flag) : m_flag(flag), m_saved(flag) {}
    ~MessageHandledScope() { m_flag = m_saved; }
    MessageHandledScope(const MessageHandledScope&) = delete;
    MessageHandledScope& operator=(const MessageHandledScope&) = delete;

private:
    BOOL& m_flag;
    BOOL m_saved;
};

// A function, so a range starting at 0 draws no always-true comparison warning.
inline bool MessageMapInRange(UINT_PTR value, UINT_PTR first, UINT_PTR last) { return value >= first && value <= last; }

#define BEGIN_MSG_MAP(theClass)                                                                   \
public:                                                                                           \
    BOOL m_bMsgHandled = TRUE;                                                                    \
    BOOL IsMsgHandled() const { return m_bMsgHandled; }                                           \
    void SetMsgHandled(BOOL handled) { m_bMsgHandled = handled; }                                 \
    BOOL ProcessWindowMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult, \
                              DWORD dwMsgMapID = 0) {                                             \
        MessageHandledScope handledScope(m_bMsgHandled);                                          \
        return ProcessMessageMapEntries(hWnd, uMsg, wParam, lParam, lResult, dwMsgMapID);         \
    }                                                                                             \
    BOOL ProcessMessageMapEntries(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam,             \
                                  LRESULT& lResult, DWORD dwMsgMapID) {                           \
        BOOL& bHandled = m_bMsgHandled;                                                           \
        static_cast<void>(hWnd);                                                                  \
        static_cast<void>(uMsg);                                                                  \
        static_cast<void>(wParam);                                                                \
        static_cast<void>(lParam);                                                                \
        static_cast<void>(lResult);                                                               \
        static_cast<void>(bHandled);                                                              \
        switch (dwMsgMapID) {                                                                     \
        case 0:

// Entries after this answer the alternate map `msgMapID` (chained with CHAIN_MSG_MAP_ALT).
#define ALT_MSG_MAP(msgMapID) \
        break;                \
        case msgMapID:

#define END_MSG_MAP() \
        break;        \
        default:      \
            break;    \
        }             \
        return FALSE; \
    }

#define QV_MSG_ENTRY(condition, call)      \
    if (condition) {                       \
        bHandled = TRUE;                   \
        lResult = call;                    \
        if (bHandled) return TRUE;         \
    }

#define MESSAGE_HANDLER(msg, func) QV_MSG_ENTRY(uMsg == (msg), func(uMsg, wParam, lParam, bHandled))
#define MESSAGE_RANGE_HANDLER(msgFirst, msgLast, func) \
    QV_MSG_ENTRY(MessageMapInRange(uMsg, msgFirst, msgLast), func(uMsg, wParam, lParam, bHandled))

#define QV_COMMAND_CALL(func) \
    func(HIWORD(wParam), LOWORD(wParam), reinterpret_cast<HWND>(lParam), bHandled)
#define COMMAND_HANDLER(id, code, func) \
    QV_MSG_ENTRY(uMsg == WM_COMMAND && LOWORD(wParam) == (id) && HIWORD(wParam) == (code), QV_COMMAND_CALL(func))
#define COMMAND_ID_HANDLER(id, func) QV_MSG_ENTRY(uMsg == WM_COMMAND && LOWORD(wParam) == (id), QV_COMMAND_CALL(func))
#define COMMAND_CODE_HANDLER(code, func) \
    QV_MSG_ENTRY(uMsg == WM_COMMAND && HIWORD(wParam) == (code), QV_COMMAND_CALL(func))
#define COMMAND_RANGE_HANDLER(idFirst, idLast, func) \
    QV_MSG_ENTRY(uMsg == WM_COMMAND && MessageMapInRange(LOWORD(wParam), idFirst, idLast), QV_COMMAND_CALL(func))

#define QV_NMHDR() reinterpret_cast<LPNMHDR>(lParam)
#define QV_NOTIFY_CALL(func) func(static_cast<int>(wParam), QV_NMHDR(), bHandled)
#define NOTIFY_HANDLER(id, cd, func) \
    QV_MSG_ENTRY(uMsg == WM_NOTIFY && lParam && QV_NMHDR()->idFrom == static_cast<UINT_PTR>(id) && QV_NMHDR()->code == static_cast<UINT>(cd), QV_NOTIFY_CALL(func))
#define NOTIFY_ID_HANDLER(id, func) \
    QV_MSG_ENTRY(uMsg == WM_NOTIFY && lParam && QV_NMHDR()->idFrom == static_cast<UINT_PTR>(id), QV_NOTIFY_CALL(func))
#define NOTIFY_CODE_HANDLER(cd, func) \
    QV_MSG_ENTRY(uMsg == WM_NOTIFY && lParam && QV_NMHDR()->code == static_cast<UINT>(cd), QV_NOTIFY_CALL(func))
#define NOTIFY_RANGE_HANDLER(idFirst, idLast, func) \
    QV_MSG_ENTRY(uMsg == WM_NOTIFY && lParam && MessageMapInRange(QV_NMHDR()->idFrom, idFirst, idLast), QV_NOTIFY_CALL(func))

// Handlers in a child for notifications its parent reflected back (see REFLECT_NOTIFICATIONS).
#define REFLECTED_COMMAND_CODE_HANDLER(code, func) \
    QV_MSG_ENTRY(uMsg == OCM_COMMAND && HIWORD(wParam) == (code), QV_COMMAND_CALL(func))
#define REFLECTED_NOTIFY_CODE_HANDLER(cd, func) \
    QV_MSG_ENTRY(uMsg == OCM_NOTIFY && lParam && QV_NMHDR()->code == static_cast<UINT>(cd), QV_NOTIFY_CALL(func))

#define CHAIN_MSG_MAP(theChainClass) \
    if (theChainClass::ProcessWindowMessage(hWnd, uMsg, wParam, lParam, lResult)) return TRUE;
#define CHAIN_MSG_MAP_ALT(theChainClass, msgMapID) \
    if (theChainClass::ProcessWindowMessage(hWnd, uMsg, wParam, lParam, lResult, msgMapID)) return TRUE;
#define CHAIN_MSG_MAP_MEMBER(theChainMember) \
    if ((theChainMember).ProcessWindowMessage(hWnd, uMsg, wParam, lParam, lResult)) return TRUE;

// Sends child notifications back to the child that sent them (as OCM_ messages).
#define REFLECT_NOTIFICATIONS() \
    QV_MSG_ENTRY(true, ReflectNotifications(uMsg, wParam, lParam, bHandled))
// In a child: reflected messages it does not handle get the default processing of
// the original message.
#define DEFAULT_REFLECTION_HANDLER() \
    if (DefaultReflectionHandler(hWnd, uMsg, wParam, lParam, lResult)) return TRUE;
