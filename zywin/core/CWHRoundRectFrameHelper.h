#pragma once
// Clips a dialog window (T, a window class) to a rounded rectangle; the dialog's own
// WM_SIZE handler calls OnSize.
#include <windows.h>

template <class T>
class CWHRoundRectFrameHelper {
public:
    CWHRoundRectFrameHelper() : m_cornerWidth(0), m_cornerHeight(0), m_lastWidth(0), m_lastHeight(0), m_enabled(true) {}

    void SetRoundCorner(int width, int height) {
        m_cornerWidth = width;
        m_cornerHeight = height;
    }
    void EnableRoundFrame(bool enabled) { m_enabled = enabled; }
    // Forgets the size, so the next WM_SIZE sets the region again (a new window).
    void ResetRoundFrameSize() { m_lastWidth = m_lastHeight = 0; }

    void OnSize(UINT type, int cx, int cy) {
        static_cast<void>(type);
        HWND window = static_cast<T*>(this)->m_hWnd;
        if (!m_enabled || (cx == m_lastWidth && cy == m_lastHeight) || !window || ::IsIconic(window)) return;
        m_lastWidth = cx;
        m_lastHeight = cy;
        RECT rect = {};
        ::GetWindowRect(window, &rect);
        HRGN region = ::CreateRoundRectRgn(0, 0, rect.right - rect.left + 1, rect.bottom - rect.top + 1, m_cornerWidth,
                                           m_cornerHeight);
        // The window owns the region from here on.
        if (region && !::SetWindowRgn(window, region, TRUE)) ::DeleteObject(region);
    }

protected:
    int m_cornerWidth;
    int m_cornerHeight;
    int m_lastWidth;
    int m_lastHeight;
    bool m_enabled;
};
