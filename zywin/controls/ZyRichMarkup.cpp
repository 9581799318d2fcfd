/*
 * Walks an XML tree depth first and appends items to one list. ParseChildren turns texts into
 * items and hands elements to ParseElement, which calls ParseChildren again for their content.
 * Formatting travels down in a State that is copied for each element, so a tag affects what it
 * encloses and not what follows it. An unknown tag changes nothing, but its content is still read.
 */
#include "zywin/controls/ZyRichMarkup.h"

#include <tinyxml.h>

#include <cstring>

#include "common/Log.h"
#include "zywin/core/CZyObject.h"

namespace {

bool TagIs(const TiXmlElement* element, const char* tag) { return _stricmp(element->Value(), tag) == 0; }

// A missing attribute reads as an empty value.
const char* Attr(const TiXmlElement* element, const char* name) {
    // TinyXML returns null for a missing attribute, and callers dereference the result or pass it
    // to strcmp.
    const char* value = element->Attribute(name);
    return value ? value : "";
}

// Offsets larger than this are taken as this: a stray huge value must not overflow the pen.
const int kMaxOffset = 0x7FFF;

}  // namespace

std::vector<ZyRichItem> ZyRichMarkup::Parse(const TiXmlElement* root, WORD defaultFont, Flavour flavour) {
    std::vector<ZyRichItem> items;
    if (!root) return items;
    ParseChildren(root, State{defaultFont, 1, CLR_INVALID}, flavour, 0, &items);
    return items;
}

void ZyRichMarkup::ParseChildren(const TiXmlElement* element, const State& state, Flavour flavour, int depth,
                                 std::vector<ZyRichItem>* out) {
    // An element reached at the limit still adds its own item; what it encloses is dropped.
    if (depth >= kMaxDepth) {
        LOG_WARNING << "rich text: markup nested deeper than " << static_cast<int>(kMaxDepth) << " levels is not drawn";
        return;
    }
    for (const TiXmlNode* node = element->FirstChild(); node; node = node->NextSibling()) {
        if (const TiXmlElement* child = node->ToElement()) {
            ParseElement(child, state, flavour, depth + 1, out);
        } else if (const TiXmlText* text = node->ToText()) {
            ZyRichItem item;
            item.kind = ZyRichItem::kText;
            item.text = CString(text->Value());
            item.font = state.font;
            item.align = state.align;
            item.color = state.color;
            out->push_back(item);
        }
    }
}

const char* ZyRichMarkup::FirstText(const TiXmlElement* element) {
    // Looks at direct children only, so a link whose text sits inside another tag gets an empty
    // text.
    for (const TiXmlNode* node = element->FirstChild(); node; node = node->NextSibling())
        if (const TiXmlText* text = node->ToText()) return text->Value();
    return "";
}

void ZyRichMarkup::ParseElement(const TiXmlElement* element, const State& state, Flavour flavour, int depth,
                                std::vector<ZyRichItem>* out) {
    State inner = state;
    ZyRichItem item;
    item.font = state.font;
    item.align = state.align;
    item.color = state.color;
    if (TagIs(element, "br")) {
        item.kind = ZyRichItem::kBreak;
        out->push_back(item);
    } else if (TagIs(element, "b")) {
        // Style tags add bits to the font code, so they combine: with a default of 0, "u" inside
        // "b" gives 6.
        inner.font |= 4;
    } else if (TagIs(element, "i")) {
        inner.font |= 1;
    } else if (TagIs(element, "u")) {
        inner.font |= 2;
    } else if (flavour == kGdi && TagIs(element, "s")) {
        // The size step goes into the high byte, clear of the style bits: a parsed 2 becomes
        // 0x0200. The mask cuts off anything above one byte.
        inner.font |= static_cast<WORD>((CZyObject::ParseHex(Attr(element, "size")) << 8) & 0xFF00);
    } else if (flavour == kGdi && TagIs(element, "g")) {
        // An unknown or missing value keeps the alignment of the enclosing tag.
        const char* align = Attr(element, "align");
        if (std::strcmp(align, "t") == 0) inner.align = 1;
        else if (std::strcmp(align, "c") == 0) inner.align = 2;
        else if (std::strcmp(align, "b") == 0) inner.align = 3;
    } else if (TagIs(element, "c")) {
        inner.color = CZyObject::ParseColor(Attr(element, "color"));
    } else if (TagIs(element, "a")) {
        // A link stands for its first text; its children are not drawn as text.
        item.kind = ZyRichItem::kLink;
        item.text = CString(FirstText(element));
        item.linkId = CZyObject::ParseDecimal(Attr(element, "id"));
        if (flavour == kGdi) {
            item.linkColor = Attr(element, "color");
            item.linkHoverColor = Attr(element, "hover_color");
        }
        out->push_back(item);
        // Going on to the recursion below would add the link's text a second time as a plain run.
        return;
    } else if (TagIs(element, "o")) {
        const DWORD offset = CZyObject::ParseHex(Attr(element, "offset"));
        item.kind = ZyRichItem::kOffset;
        // The comparison is unsigned and comes before the cast, so 0xFFFFFFFF becomes 0x7FFF and
        // not -1.
        item.offset = offset > static_cast<DWORD>(kMaxOffset) ? kMaxOffset : static_cast<int>(offset);
        out->push_back(item);
    } else if (flavour == kGdiplus && TagIs(element, "img")) {
        const char* src = Attr(element, "src");
        if (*src) {
            // Image paths are narrow text of the thread's code page.
            const int length = MultiByteToWideChar(CP_THREAD_ACP, 0, src, -1, nullptr, 0);
            // The length includes the terminating null, because the source length was given as -1.
            // A result of 0 means the conversion failed, and the image is left out.
            if (length > 0) {
                std::vector<wchar_t> wide(static_cast<size_t>(length));
                MultiByteToWideChar(CP_THREAD_ACP, 0, src, -1, wide.data(), length);
                item.kind = ZyRichItem::kImage;
                item.text = CString(wide.data());
                out->push_back(item);
            }
        }
    }
    // Every tag but a link gets here, so text inside a "br" or "o" is still drawn.
    ParseChildren(element, inner, flavour, depth, out);
}
