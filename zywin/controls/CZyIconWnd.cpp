/*
 * Shows an icon that the control loads by number, from the program's resources or from the system
 * set, and keeps as its own handle. Load fetches the icon once the base has loaded, and a paint
 * fetches it again if src has changed since. The destructor and each reload destroy the held
 * handle, so it must be one that may be destroyed.
 */
#include "zywin/controls/CZyIconWnd.h"

#include "zywin/core/ZyAttrTable.h"

CZyIconWnd::~CZyIconWnd() {
    if (icon_) DestroyIcon(icon_);
}

int CZyIconWnd::Load(const TiXmlElement* element) {
    const int loaded = CZyWindow::Load(element);
    LoadIconHandle();
    return loaded;
}

HRESULT CZyIconWnd::SetAttribute(const char* name, const char* value, BOOL loading) {
    HRESULT hr = CZyWindow::SetAttribute(name, value, loading);
    if (hr >= 0) return hr;
    using A = ZyAttrTable<CZyIconWnd>;
    static const A::Entry kTable[] = {
        {"src", A::Decimal<&CZyIconWnd::src_, 1>},
        {"oem", A::Decimal<&CZyIconWnd::oem_, 1>},
        {"size", A::Decimal<&CZyIconWnd::size_, 1>},
    };
    return A::Apply(kTable, *this, name, value, loading);
}

BOOL CZyIconWnd::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
    case WM_PAINT:
        OnPaint(reinterpret_cast<HDC>(wParam));
        return Handled(result, 0);
    case kMsgMeasure:
        // The measured size is the square given by size, whatever the icon's real dimensions are.
        if (SIZE* size = reinterpret_cast<SIZE*>(lParam)) *size = SIZE{size_, size_};
        return Handled(result, 0);
    }
    return CZyWindow::HandleMessage(window, message, wParam, lParam, result);
}

void CZyIconWnd::LoadIconHandle() {
    if (icon_) DestroyIcon(icon_);
    icon_ = nullptr;
    const LPCWSTR id = MAKEINTRESOURCEW(src_);
    if (oem_) {
        // A shared system icon must not be destroyed: keep a copy of our own.
        HICON shared = LoadIconW(nullptr, id);
        icon_ = shared ? CopyIcon(shared) : nullptr;
    } else {
        // Loaded without LR_SHARED, so this handle belongs to the control and DestroyIcon is right
        // for it.
        icon_ = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), id, IMAGE_ICON, size_, size_, LR_DEFAULTCOLOR));
    }
    // Recorded even when loading failed, so a missing icon is not looked for again at every paint.
    loadedId_ = src_;
}

void CZyIconWnd::OnPaint(HDC dc) {
    if (src_ != loadedId_) LoadIconHandle();
    if (!icon_ || !dc) return;
    DrawIconEx(dc, rect_.left, rect_.top, icon_, rect_.right - rect_.left, rect_.bottom - rect_.top, 0, nullptr,
               DI_NORMAL);
}
