#pragma once
// A dialog's soft shadow picture: a base of the concrete dialog T (after its dialog
// view), hooked into the view's shadow window. The dialog's constructor calls Init.
#include <windows.h>

#include "zywin/core/IShadowPaintHook.h"
#include "zywin/core/ZyRefPtr.h"
#include "zywin/core/ZyShadowDrawable.h"

namespace ZyWin {

template <class T>
class WndShadowHelper : public IShadowPaintHook {
public:
    static const int kShadowSize = 12;

    // Runs after the dialog view's constructor: no 1-pixel border, this helper paints
    // the shadow, the shadow is on.
    WndShadowHelper() {
        T* view = static_cast<T*>(this);
        view->SetBorder(false);
        view->GetShadowWnd().SetPaintHook(this);
        view->SetShadow(true);
    }

    // Renders the shadow skin and takes the nine-patch margins from its size.
    void Init() {
        static_cast<T*>(this)->GetShadowWnd().SetShadowSize(kShadowSize);
        m_drawable = ZyRefPtr<ZyShadowDrawable>::Attach(new ZyShadowDrawable);
        m_drawable->LoadFromSkin();
        const CZyBitmap& bitmap = m_drawable->GetBitmap();
        const int w = bitmap.GetWidth(), h = bitmap.GetHeight();
        RECT margins = {w / 2, h / 2, w - w / 2 - 1, h - h / 2 - 1};
        if (!EqualRect(&margins, &m_drawable->GetMargins())) m_drawable->SetMargins(margins);
    }

    int PaintShadow(HDC dc, const RECT& rect) override {
        if (m_drawable) m_drawable->Draw(dc, rect);
        return 0;
    }

    ZyShadowDrawable* GetShadowDrawable() const { return m_drawable.Get(); }
    void ReleaseShadowDrawable() { m_drawable.Reset(); }

private:
    ZyRefPtr<ZyShadowDrawable> m_drawable;
};

}  // namespace ZyWin
