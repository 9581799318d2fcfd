/*
 * Parses prefixed layout attributes into plain int fields. SetAttribute tries the base class,
 * strips the prefix and looks the rest up in a table of handlers, which convert the text and end
 * in Store, the one place that asks for a relayout. The owner is held as a raw pointer and used
 * for scaling, so it must outlive this object.
 */
#include "zywin/core/ZyLayoutParam.h"

#include <cstdlib>
#include <cstring>

#include "zywin/core/ZyAttrTable.h"

namespace ZyWin {

ZyLayoutParam::ZyLayoutParam(IZyWindow* owner, const char* prefix) : owner_(owner), prefix_(prefix) {}

HRESULT ZyLayoutParam::SetAttribute(const char* name, const char* value, BOOL loading) {
    HRESULT hr = CZyObject::SetAttribute(name, value, loading);
    if (hr >= 0) return hr;
    const char* key = StripPrefix(name);
    if (!key) return E_FAIL;
    using A = ZyAttrTable<ZyLayoutParam>;
    // Handlers receive the object as an argument, so one static table serves every instance.
    static const A::Entry kTable[] = {
        {"margin_left", Scaled<&ZyLayoutParam::marginLeft>},
        {"margin_right", Scaled<&ZyLayoutParam::marginRight>},
        {"margin_top", Scaled<&ZyLayoutParam::marginTop>},
        {"margin_bottom", Scaled<&ZyLayoutParam::marginBottom>},
        {"width", LayoutSize<&ZyLayoutParam::width>},
        {"height", LayoutSize<&ZyLayoutParam::height>},
        {"min_width", Scaled<&ZyLayoutParam::minWidth>},
        {"max_width", Scaled<&ZyLayoutParam::maxWidth>},
        {"min_height", Scaled<&ZyLayoutParam::minHeight>},
        {"max_height", Scaled<&ZyLayoutParam::maxHeight>},
        {"place_holder", Scaled<&ZyLayoutParam::placeHolder>},
        {"float", [](ZyLayoutParam& p, const char* v, BOOL l) -> HRESULT {
             // The flag is stored as parsed, since it is not a length to scale.
             p.Store(p.isFloat, ParseDecimal(v), l);
             return 0;
         }},
    };
    return A::Apply(kTable, *this, key, value, loading);
}

// Goes straight to the two size handlers, past the base class and the table; any other name fails.
HRESULT ZyLayoutParam::SetLayoutSize(const char* name, const char* value, BOOL loading) {
    const char* key = StripPrefix(name);
    if (key && std::strcmp(key, "width") == 0) return LayoutSize<&ZyLayoutParam::width>(*this, value, loading);
    if (key && std::strcmp(key, "height") == 0) return LayoutSize<&ZyLayoutParam::height>(*this, value, loading);
    return E_FAIL;
}

const char* ZyLayoutParam::StripPrefix(const char* name) const {
    const size_t prefixLength = static_cast<size_t>(prefix_.GetLength());
    // A name equal to the bare prefix is rejected too: "layout_width" gives "width", "layout_"
    // gives null.
    if (!name || std::strlen(name) <= prefixLength || std::strncmp(name, prefix_, prefixLength) != 0)
        return nullptr;
    return name + prefixLength;
}

template <int ZyLayoutParam::*Field>
HRESULT ZyLayoutParam::Scaled(ZyLayoutParam& self, const char* value, BOOL loading) {
    self.Store(self.*Field, self.owner_->ScaleByDpi(ParseDecimal(value)), loading);
    return 0;
}

template <int ZyLayoutParam::*Field>
HRESULT ZyLayoutParam::LayoutSize(ZyLayoutParam& self, const char* value, BOOL loading) {
    int length = std::atoi(value ? value : "");
    // The special values are tested before scaling, because at double DPI a -1 (measure) would
    // become -2 (fill). An ordinary 100 becomes 200 there, and -5 ends as 0. Null or non-numeric
    // text reads as 0.
    if (length != kMeasure && length != kFill) {
        length = self.owner_->ScaleByDpi(length);
        if (length < 0) length = 0;
    }
    self.Store(self.*Field, length, loading);
    return 0;
}

void ZyLayoutParam::Store(int& field, int value, BOOL loading) {
    // Setting the same value again costs no relayout; while loading, even a real change asks for
    // none.
    if (field == value) return;
    field = value;
    if (!loading) owner_->RequestRelayout();
}

}  // namespace ZyWin
