#pragma once
// The "layout_" attributes of an element: margins, width and height (-1 measure the
// content, -2 take the available size), minimum and maximum sizes, place holder and
// float. Lengths are scaled through the owning element as they are set; a change made
// after loading asks the element to be placed again.
#include <climits>

#include "CStringA.h"
#include "zywin/core/CZyObject.h"
#include "zywin/core/IZyWindow.h"

namespace ZyWin {

class ZyLayoutParam : public CZyObject {
public:
    enum { kMeasure = -1, kFill = -2 };

    explicit ZyLayoutParam(IZyWindow* owner, const char* prefix = "layout_");

    bool IsClass(const char* tag) const override { return IsTag(tag, GetClassName()); }
    const char* GetClassName() const override { return "ZyLayoutParam"; }
    HRESULT SetAttribute(const char* name, const char* value, BOOL loading) override;
    // "layout_width" and "layout_height": -1 and -2 as they are, others scaled, and a
    // negative scaled length becomes 0.
    HRESULT SetLayoutSize(const char* name, const char* value, BOOL loading);

    int marginLeft = 0;
    int marginRight = 0;
    int marginTop = 0;
    int marginBottom = 0;
    int width = kMeasure;
    int height = kMeasure;
    int minWidth = 0;
    int maxWidth = INT_MAX;
    int minHeight = 0;
    int maxHeight = INT_MAX;
    int placeHolder = 0;
    int isFloat = 0;

private:
    // The name without the prefix; null when it does not start with it or is no longer.
    const char* StripPrefix(const char* name) const;
    template <int ZyLayoutParam::*Field>
    static HRESULT Scaled(ZyLayoutParam& self, const char* value, BOOL loading);
    template <int ZyLayoutParam::*Field>
    static HRESULT LayoutSize(ZyLayoutParam& self, const char* value, BOOL loading);
    // Stores the value; a real change after loading relays the owner out.
    void Store(int& field, int value, BOOL loading);

    IZyWindow* owner_;
    CStringA prefix_;
};

}  // namespace ZyWin
