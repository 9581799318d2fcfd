#include "zywin/controls/CZyHIcon.h"

#include <cstdlib>

#include "Log.h"
#include "zywin/core/ZyAttrTable.h"

CZyHIcon::~CZyHIcon() {
    if (autoDelete_ == 1 && icon_) DestroyIcon(icon_);
}

HRESULT CZyHIcon::SetAttribute(const char* name, const char* value, BOOL loading) {
    HRESULT hr = CZyWindow::SetAttribute(name, value, loading);
    if (hr >= 0) return hr;
    using A = ZyAttrTable<CZyHIcon>;
    static const A::Entry kTable[] = {
        {"handle",
         [](CZyHIcon& self, const char* v, BOOL load) -> HRESULT {
             self.SetHandle(v, load);
             return 0;
         }},
        {"autodel", A::Decimal<&CZyHIcon::autoDelete_, 1>},
    };
    return A::Apply(kTable, *this, name, value, loading);
}

void CZyHIcon::SetHandle(const char* value, BOOL loading) {
    // A handle is only meaningful from the running program: one written in a layout
    // could name (and, owned, destroy) any icon of the process.
    if (loading) {
        LOG_WARNING << "hicon: \"handle\" in a layout ignored";
        return;
    }
    const HICON icon = reinterpret_cast<HICON>(static_cast<UINT_PTR>(std::strtoull(value, nullptr, 10)));
    // The same handle again is the icon already held: destroying it would leave a dead one.
    if (icon == icon_) return;
    if (autoDelete_ == 1 && icon_) DestroyIcon(icon_);
    icon_ = icon;
}

BOOL CZyHIcon::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (message == WM_PAINT) {
        OnPaint(reinterpret_cast<HDC>(wParam));
        return Handled(result, 0);
    }
    return CZyWindow::HandleMessage(window, message, wParam, lParam, result);
}

void CZyHIcon::OnPaint(HDC dc) {
    if (!icon_ || !dc) return;
    DrawIconEx(dc, rect_.left, rect_.top, icon_, rect_.right - rect_.left, rect_.bottom - rect_.top, 0, nullptr,
               DI_NORMAL);
}
