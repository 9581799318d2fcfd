#include "zywin/core/ZyXmlText.h"

#include <cstring>

#include "Log.h"

namespace {

// The parser's start of an element name: a letter, "_" or any byte of a multi-byte character.
bool StartsName(unsigned char c) { return c == '_' || c >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The position after `end`, or the end of the text.
const char* Skip(const char* p, const char* end) {
    const char* found = std::strstr(p, end);
    return found ? found + std::strlen(end) : p + std::strlen(p);
}

// The position after the tag's closing ">"; `empty` tells "/>". As in the parser, only a
// quote right after "=" opens a quoted value (any other quote ends the parse there).
const char* SkipTag(const char* p, bool* empty) {
    *empty = false;
    char last = 0;
    for (; *p; ++p) {
        if ((*p == '"' || *p == '\'') && last == '=') {
            const char* close = std::strchr(p + 1, *p);
            if (!close) return p + std::strlen(p);
            p = close;
            last = 0;
            continue;
        }
        if (*p == '>') {
            *empty = last == '/';
            return p + 1;
        }
        if (*p != ' ' && *p != '\t' && *p != '\r' && *p != '\n') last = *p;
    }
    return p;
}

}  // namespace

int ZyXmlText::NestingDepth(const char* text, int stopAt) {
    if (!text) return 0;
    int depth = 0, deepest = 0;
    const char* p = text;
    while (*p && deepest < stopAt) {
        if (*p != '<') {
            ++p;
        } else if (std::strncmp(p, "<!--", 4) == 0) {
            p = Skip(p + 4, "-->");
        } else if (std::strncmp(p, "<![CDATA[", 9) == 0) {
            p = Skip(p + 9, "]]>");
        } else if (p[1] == '?' || p[1] == '!') {
            // Declarations and other "<?", "<!" nodes end at their first ">" in the parser.
            p = Skip(p + 2, ">");
        } else if (p[1] == '/') {
            if (depth > 0) --depth;
            p = Skip(p + 2, ">");
        } else if (StartsName(static_cast<unsigned char>(p[1]))) {
            bool empty = false;
            p = SkipTag(p + 1, &empty);
            if (!empty && ++depth > deepest) deepest = depth;
        } else {
            p = Skip(p + 1, ">");  // anything else the parser reads as an unknown node
        }
    }
    return deepest;
}

bool ZyXmlText::Parse(TiXmlDocument& document, const char* text) {
    if (!text) text = "";
    if (NestingDepth(text, kMaxDepth + 1) > kMaxDepth) {
        LOG_WARNING << L"xml text nested deeper than " << kMaxDepth << L" elements refused";
        document.Clear();
        document.ClearError();
        document.SetError(TiXmlBase::TIXML_ERROR_PARSING_ELEMENT, nullptr, nullptr, TIXML_ENCODING_UTF8);
        return false;
    }
    document.Parse(text, nullptr, TIXML_ENCODING_UTF8);
    return !document.Error();
}
