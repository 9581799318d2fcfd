#pragma once
// Rich text 2 ("richtext2"): a short text of objects (runs in their own styles, line
// breaks, gaps) that flows over lines by whole characters. Runs with an id and a
// notification value, or whose style changes on hover, follow the mouse: they get
// hover and pushed states and report clicks (code 1), moves over them (3) and leaving
// (4) to the host window as WM_NOTIFY from id -1, laid out like the dialog view's own
// element notification.
#include <memory>
#include <vector>

#include "zywin/controls/CZyRichtextObjBase.h"
#include "zywin/controls/IZyRichtextContainerWnd.h"
#include "zywin/core/CZyWindow.h"
#include "zywin/core/IZyRichTextContent.h"

class CZyRichText2Wnd : public CZyWindow, public IZyRichtextContainerWnd, public IZyRichTextContent {
public:
    enum { kNotifyClick = 1, kNotifyHover = 3, kNotifyLeave = 4 };

    CZyRichText2Wnd() = default;
    ~CZyRichText2Wnd() override;

    bool IsClass(const char* tag) const override { return IsTag(tag, GetClassName()); }
    const char* GetClassName() const override { return "richtext2"; }
    // The element, then the objects from its first child element.
    int Load(const TiXmlElement* element) override;
    HRESULT SetAttribute(const char* name, const char* value, BOOL loading) override;
    void UpdateCursor() override;
    BOOL HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

    // IZyRichtextContainerWnd
    HWND GetContainerWnd() override { return containerWnd_; }
    void RedrawAll() override;
    void RedrawRect(const RichRectF& rect) override;
    int GetLineHeight() override;
    void RequestLayout() override { layoutDirty_ = true; }

    // Replaces the objects by those of `first` and its following sibling elements
    // ("text", "break", "offset"; other tags skipped).
    bool LoadObjects(const TiXmlElement* first);
    // IZyRichTextContent: the objects from the root's first child element on.
    void LoadRichContent(const TiXmlElement* root) override;
    // Lays every object out in the control's rectangle less the style margins.
    void CalcLayout(HDC dc);
    // The object of a markup tag (exact), or null.
    static std::unique_ptr<CZyRichtextObjBase> CreateObject(const char* tag);

    const std::vector<std::unique_ptr<CZyRichtextObjBase>>& Objects() const { return objects_; }
    bool IsLayoutDirty() const { return layoutDirty_; }
    // The first tracked object whose area holds the point (container coordinates).
    CZyRichtextObjBase* ObjectAt(int x, int y) const;

private:
    void DeleteObjects();
    void Paint(HDC dc);
    void OnPointerMove(int x, int y);
    void OnButtonDown(int x, int y);
    void OnButtonUp(int x, int y);
    void OnPointerLeave();
    void ChangeObjectState(CZyRichtextObjBase* object, DWORD remove, DWORD add);
    // False when the host replaced the objects while it handled the notification.
    bool NotifyObjectEvent(CZyRichtextObjBase* object, UINT code);

    std::vector<std::unique_ptr<CZyRichtextObjBase>> objects_;
    bool layoutDirty_ = true;
    ZyStyle* currentStyle_ = nullptr;
    int broadcastState_ = 0;
    CZyRichtextObjBase* pressed_ = nullptr;
    CZyRichtextObjBase* hover_ = nullptr;
    unsigned generation_ = 0;  // counts object replacements
};
