/*
 * Owns a list of text, break and offset objects and passes one pen through them in order to lay
 * them out. Layout is lazy: loading, a changed rectangle or a request only marks it dirty, and the
 * next paint runs it. Mouse messages find the object under the pointer, change its state and
 * notify the host window. The host may replace all objects while handling a notice, so a
 * generation counter tells the mouse code when its pointers have become stale.
 */
#include "zywin/controls/CZyRichText2Wnd.h"

#include <tinyxml.h>

#include <cstring>

#include "zywin/controls/CZyRichBreakObj.h"
#include "zywin/controls/CZyRichOffsetObj.h"
#include "zywin/controls/CZyRichtextObj.h"
#include "zywin/core/ZyDialogNotify.h"
#include "zywin/core/ZyStyle.h"
#include "zywin/core/ZyStylePool.h"

namespace {

// The current style for the duration of a layout or paint.
class CurrentStyle {
public:
    // Scopes must not nest, because the destructor sets the slot to null and not to its former
    // value. Paint therefore runs CalcLayout before opening its own scope.
    CurrentStyle(ZyStyle*& slot, ZyStyle* style) : slot_(slot) { slot_ = style; }
    ~CurrentStyle() { slot_ = nullptr; }
    CurrentStyle(const CurrentStyle&) = delete;
    CurrentStyle& operator=(const CurrentStyle&) = delete;

private:
    ZyStyle*& slot_;
};

}  // namespace

CZyRichText2Wnd::~CZyRichText2Wnd() { DeleteObjects(); }

int CZyRichText2Wnd::Load(const TiXmlElement* element) {
    if (!element || !CZyWindow::Load(element)) return 0;
    LoadObjects(element->FirstChildElement());
    return 1;
}

HRESULT CZyRichText2Wnd::SetAttribute(const char* name, const char* value, BOOL loading) {
    HRESULT hr = CZyWindow::SetAttribute(name, value, loading);
    // Only names the base class refused are compared below.
    if (hr >= 0 || !name) return hr;
    if (std::strcmp(name, "broadcaststate") != 0) return E_FAIL;
    broadcastState_ = ParseDecimal(value);
    return 0;
}

void CZyRichText2Wnd::UpdateCursor() {
    if (hover_) hover_->SetCursor();
    else CZyWindow::UpdateCursor();
}

std::unique_ptr<CZyRichtextObjBase> CZyRichText2Wnd::CreateObject(const char* tag) {
    if (!tag) return nullptr;
    if (std::strcmp(tag, "text") == 0) return std::make_unique<CZyRichtextObj>();
    if (std::strcmp(tag, "break") == 0) return std::make_unique<CZyRichBreakObj>();
    if (std::strcmp(tag, "offset") == 0) return std::make_unique<CZyRichOffsetObj>();
    return nullptr;
}

// The root must not be null; a root without child elements empties the control.
void CZyRichText2Wnd::LoadRichContent(const TiXmlElement* root) { LoadObjects(root->FirstChildElement()); }

bool CZyRichText2Wnd::LoadObjects(const TiXmlElement* first) {
    // The old objects are removed by the WM_DESTROY case of HandleMessage, before any new one is
    // appended.
    SendElementMessage(WM_DESTROY, 0, 0);
    for (const TiXmlElement* e = first; e; e = e->NextSiblingElement()) {
        std::unique_ptr<CZyRichtextObjBase> object = CreateObject(e->Value());
        if (!object) continue;
        // The DPI flag and the container are set first, so they are already in place while the
        // object loads.
        object->SetDpiScaled(IsDpiScaled());
        object->SetContainer(this);
        object->Load(e);
        objects_.push_back(std::move(object));
    }
    layoutDirty_ = true;
    return true;
}

void CZyRichText2Wnd::DeleteObjects() {
    // Tells a notification in progress that its object is gone. The raw pointers are cleared
    // before the objects they point to are freed.
    ++generation_;
    pressed_ = nullptr;
    hover_ = nullptr;
    objects_.clear();
}

// --- Container interface -----------------------------------------------------------------

void CZyRichText2Wnd::RedrawAll() { NotifyRedrawRect(rect_); }

void CZyRichText2Wnd::RedrawRect(const RichRectF& rect) { NotifyRedrawRect(rect.Outer()); }

int CZyRichText2Wnd::GetLineHeight() {
    // currentStyle_ is set only during layout and painting; at other times the pool supplies the
    // style.
    const ZyStyle* style = currentStyle_ ? currentStyle_ : ZyStylePool::Instance().GetStyle("");
    return ScaleByDpi(style->lineSpacing);
}

// --- Layout and painting -----------------------------------------------------------------

void CZyRichText2Wnd::CalcLayout(HDC dc) {
    ZyStyle* style = GetStyle();
    CurrentStyle current(currentStyle_, style);
    // The margins are taken as the style gives them, not scaled.
    const RECT bounds = {rect_.left + style->xMargin, rect_.top + style->yMargin, rect_.right - style->xMargin,
                         rect_.bottom - style->yMargin};
    RichPointF pen;
    pen.x = static_cast<float>(bounds.left);
    pen.y = static_cast<float>(bounds.top);
    // Each object starts where the one before left the pen, so the order of objects_ is the
    // reading order.
    for (const auto& object : objects_) object->Layout(dc, &pen, bounds);
    layoutDirty_ = false;
}

void CZyRichText2Wnd::Paint(HDC dc) {
    if (!dc) return;
    // Must come before painting, which relies on the rectangles that layout gives the objects.
    if (layoutDirty_) CalcLayout(dc);
    const int saved = SaveDC(dc);
    CurrentStyle current(currentStyle_, GetStyle());
    HRGN region = CreateRectRgnIndirect(&rect_);
    POINT origin = {0, 0};
    GetViewportOrgEx(dc, &origin);
    const bool moved = origin.x != 0 || origin.y != 0;
    // Clip regions are in device units; the objects' rectangles are not.
    if (moved) OffsetRgn(region, origin.x, origin.y);
    ExtSelectClipRgn(dc, region, RGN_AND);
    // Moved back so the region again matches the objects' coordinates. With an origin of (10, 5),
    // a left edge of 0 was clipped at 10 and is 0 again here. The DC keeps its own copy of the
    // clip region, so neither this nor the later deletion changes the clipping.
    if (moved) OffsetRgn(region, -origin.x, -origin.y);
    for (const auto& object : objects_) object->Paint(dc, region);
    DeleteObject(region);
    RestoreDC(dc, saved);
}

// --- Mouse -----------------------------------------------------------------------------------

CZyRichtextObjBase* CZyRichText2Wnd::ObjectAt(int x, int y) const {
    for (const auto& object : objects_) {
        // Objects that neither notify nor change on hover are passed over, so they cannot hide a
        // tracked object that shares the point.
        if (object->GetNotifyValue() == 0 && !object->ChangesOnHover()) continue;
        if (object->HitTest(static_cast<float>(x), static_cast<float>(y))) return object.get();
    }
    return nullptr;
}

void CZyRichText2Wnd::ChangeObjectState(CZyRichtextObjBase* object, DWORD remove, DWORD add) {
    // Callers pass hover_ and pressed_ unchecked, and both may be null.
    if (!object) return;
    object->ChangeState(remove, add);
    // Other objects change state without a repaint.
    if (object->ChangesOnHover()) RedrawAll();
}

bool CZyRichText2Wnd::NotifyObjectEvent(CZyRichtextObjBase* object, UINT code) {
    // True here means that nothing was sent, so the objects are still valid.
    if (!object || object->GetNotifyValue() == 0 || !containerWnd_) return true;
    const unsigned generation = generation_;
    // The dialog view's own element record: hosts read both alike.
    ZyDialogNotify notify = {};
    notify.hdr.hwndFrom = containerWnd_;
    notify.hdr.idFrom = static_cast<UINT_PTR>(-1);
    notify.hdr.code = code;
    notify.id = object->GetId();
    notify.tag = nullptr;
    SendMessageW(containerWnd_, WM_NOTIFY, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&notify));
    // SendMessageW returns only after the host has handled the notice, so a replacement made
    // meanwhile shows as a different count.
    return generation == generation_;
}

void CZyRichText2Wnd::OnPointerMove(int x, int y) {
    // Hover stays frozen while an object is held down, and moves send no notices.
    if (pressed_) return;
    CZyRichtextObjBase* under = ObjectAt(x, y);
    if (under) {
        // On false, under has been freed and must not be touched; DeleteObjects has already
        // cleared hover_.
        if (!NotifyObjectEvent(under, kNotifyHover)) return;
        // The notice goes out at every move over the object, but the state changes only on entry.
        if (under != hover_) ChangeObjectState(under, 0, CZyRichtextObjBase::kStateHover);
    }
    if (broadcastState_) {
        for (const auto& object : objects_) {
            if (object.get() == under) continue;
            // Returning at once also matters for the loop, whose iterator is invalid once objects_
            // has been replaced.
            if (!NotifyObjectEvent(object.get(), kNotifyHover)) return;
            ChangeObjectState(object.get(), 0, CZyRichtextObjBase::kStateHover);
        }
    } else if (hover_ && hover_ != under) {
        if (!NotifyObjectEvent(hover_, kNotifyLeave)) return;
        ChangeObjectState(hover_, CZyRichtextObjBase::kStateHover, 0);
    }
    hover_ = under;
}

void CZyRichText2Wnd::OnButtonDown(int x, int y) {
    // May be null, which makes the following moves and the release behave as if nothing were held.
    pressed_ = ObjectAt(x, y);
    ChangeObjectState(pressed_, 0, CZyRichtextObjBase::kStatePushed);
}

void CZyRichText2Wnd::OnButtonUp(int x, int y) {
    if (!pressed_) return;
    CZyRichtextObjBase* pressed = pressed_;
    // A click needs the release over the object that was pressed; elsewhere only the pushed state
    // is removed.
    if (ObjectAt(x, y) == pressed) NotifyObjectEvent(pressed, kNotifyClick);
    // The host may have replaced the objects while it handled the click.
    if (pressed_ == pressed) ChangeObjectState(pressed, CZyRichtextObjBase::kStatePushed, 0);
    pressed_ = nullptr;
}

void CZyRichText2Wnd::OnPointerLeave() {
    // Only states change here; no notice is sent, so the objects cannot be replaced between these
    // steps by a host's answer to one.
    ChangeObjectState(pressed_, CZyRichtextObjBase::kStatePushed, 0);
    ChangeObjectState(hover_, CZyRichtextObjBase::kStateHover, 0);
    if (broadcastState_)
        for (const auto& object : objects_)
            if (object.get() != hover_) ChangeObjectState(object.get(), CZyRichtextObjBase::kStateHover, 0);
    pressed_ = nullptr;
    hover_ = nullptr;
}

BOOL CZyRichText2Wnd::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    // Decoded for every message but used only by the mouse cases; for WM_WINDOWPOSCHANGED, lParam
    // is a pointer.
    const int x = static_cast<short>(LOWORD(lParam));
    const int y = static_cast<short>(HIWORD(lParam));
    switch (message) {
    case WM_DESTROY:
        DeleteObjects();
        return Handled(result, 0);
    case WM_PAINT:
        Paint(reinterpret_cast<HDC>(wParam));
        return Handled(result, 0);
    case WM_WINDOWPOSCHANGED: {
        // Copied before the base class updates rect_, so a placement that leaves the rectangle
        // unchanged does not cost a new layout.
        const RECT old = rect_;
        OnWindowPosChanged(reinterpret_cast<const WINDOWPOS*>(lParam));
        if (!EqualRect(&old, &rect_)) layoutDirty_ = true;
        return Handled(result, 0);
    }
    case WM_MOUSEMOVE:
        OnPointerMove(x, y);
        return Handled(result, 0);
    case WM_LBUTTONDOWN:
        OnButtonDown(x, y);
        return Handled(result, 0);
    case WM_LBUTTONUP:
        OnButtonUp(x, y);
        return Handled(result, 0);
    case WM_MOUSELEAVE:
        OnPointerLeave();
        return Handled(result, 0);
    default:
        return CZyWindow::HandleMessage(window, message, wParam, lParam, result);
    }
}
