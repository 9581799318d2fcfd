#include "zywin/core/ZyLayerAttributes.h"

#include <tinyxml.h>

#include "zywin/core/ZyString.h"

namespace {

int IntAttribute(const TiXmlElement& element, const char* name) {
    int value = 0;
    element.QueryIntAttribute(name, &value);
    return value;
}

}  // namespace

void ZyLayerAttributes::Read(const TiXmlElement& layer) {
    const char* frame = layer.Attribute("frame");
    frameSkin = frame ? frame : "";
    const char* text = layer.Attribute("title");
    title = ZyString::Instance().ExpandPlaceholders(CString(text ? text : ""));
    width = 0;
    height = 0;
    layer.QueryIntAttribute("width", &width);
    layer.QueryIntAttribute("height", &height);
    layer.QueryIntAttribute("dpiaware", &dpiAware);
    minWidth = 0;
    minHeight = 0;
    layer.QueryIntAttribute("min_width", &minWidth);
    layer.QueryIntAttribute("min_height", &minHeight);
    // A window beyond any screen is cut to the largest a screen has (its back buffer and
    // every shape on it are drawn whole).
    for (int* length : {&width, &height, &minWidth, &minHeight})
        *length = *length > kMaxWindowLength ? kMaxWindowLength : *length < -kMaxWindowLength ? -kMaxWindowLength : *length;
    if (IntAttribute(layer, "appwin")) exStyle |= WS_EX_APPWINDOW;
    if (IntAttribute(layer, "layered")) exStyle |= WS_EX_LAYERED;
    if (IntAttribute(layer, "child")) {
        // A child window is never layered and has no popup frame; resize flags do not apply.
        exStyle &= ~static_cast<DWORD>(WS_EX_LAYERED);
        style = (style & 0x7FF7FFFF) | WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
        return;
    }
    ReadWindowFlags(layer);
}

void ZyLayerAttributes::ReadWindowFlags(const TiXmlElement& layer) {
    holdSize = IntAttribute(layer, "holdsize") != 0;
    if (IntAttribute(layer, "resize")) {
        resizable = 1;
        style |= WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
    } else {
        resizable = 0;
        style = (style & ~static_cast<DWORD>(WS_MAXIMIZEBOX)) | WS_MINIMIZEBOX;
    }
    exStyle |= IntAttribute(layer, "noborder") ? (WS_EX_TOPMOST | WS_EX_TOOLWINDOW)
                                               : (WS_EX_CLIENTEDGE | WS_EX_WINDOWEDGE);
    if (IntAttribute(layer, "nomove")) movable = 0;
}
