// The UI's XML texts come from the skin DLL and data files a user can replace. The depth
// bound must never read a text as shallower than the parser nests it (the parser and
// every loader recurse once per level), and the parser must stay inside the text.
#include <tinyxml.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "zywin/core/ZyXmlText.h"

namespace {

// The deepest element nesting of the parsed tree, counted without recursion.
int TreeDepth(const TiXmlNode* root) {
    int deepest = 0;
    std::vector<std::pair<const TiXmlNode*, int>> stack = {{root, 0}};
    while (!stack.empty()) {
        const auto [node, depth] = stack.back();
        stack.pop_back();
        if (depth > deepest) deepest = depth;
        for (const TiXmlNode* child = node->FirstChild(); child; child = child->NextSibling())
            stack.push_back({child, depth + (child->ToElement() ? 1 : 0)});
    }
    return deepest;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A C string: the texts end at their first zero byte.
    const std::string text(reinterpret_cast<const char*>(data), size);
    const char* bytes = text.c_str();
    TiXmlDocument document;
    const bool parsed = ZyXmlText::Parse(document, bytes);
    if (parsed == document.Error()) __builtin_trap();
    const int scanned = ZyXmlText::NestingDepth((std::string(bytes) + "   ").c_str(), 1 << 30);
    if (scanned > ZyXmlText::kMaxDepth) {
        if (parsed || document.FirstChild()) __builtin_trap();  // refused before parsing
    } else if (TreeDepth(&document) > scanned) {
        __builtin_trap();
    }
    return 0;
}
