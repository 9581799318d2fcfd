#include "zywin/core/ZyXmlText.h"

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "Log.h"

namespace {

// The parser's rules, byte for byte (UTF-8 mode): how far one character reaches, what is
// blank, what starts and continues a name.
int CharLength(unsigned char c) {
    if (c < 0xC2) return 1;
    if (c < 0xE0) return 2;
    if (c < 0xF0) return 3;
    return c < 0xF5 ? 4 : 1;
}

bool IsBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

bool IsNameStart(unsigned char c) { return c >= 127 || std::isalpha(c) || c == '_'; }

bool IsNameChar(unsigned char c) {
    return c >= 127 || std::isalnum(c) || c == '_' || c == '-' || c == '.' || c == ':';
}

bool StartsWith(const char* p, const char* prefix) { return std::strncmp(p, prefix, std::strlen(prefix)) == 0; }

bool StartsWithNoCase(const char* p, const char* prefix) {
    for (; *prefix; ++p, ++prefix)
        if (std::tolower(static_cast<unsigned char>(*p)) != *prefix) return false;
    return true;
}

// Blanks and byte-order marks, as the parser skips them.
const char* SkipBlanks(const char* p) {
    for (;;) {
        const unsigned char* u = reinterpret_cast<const unsigned char*>(p);
        if (u[0] == 0xEF && u[1] == 0xBB && u[2] == 0xBF) p += 3;
        else if (u[0] == 0xEF && u[1] == 0xBF && (u[2] == 0xBE || u[2] == 0xBF)) p += 3;
        else if (*p && IsBlank(*p)) ++p;
        else return p;
    }
}

bool IsHexDigit(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// A character reference "&#...;" or "&#x...;": the parser takes everything up to the
// first ";" when the characters back from it to the last "#" (or "x") are digits, even a
// "<" before them; the position after it, or null where the parser fails.
const char* SkipReference(const char* p) {
    const bool hex = p[2] == 'x';
    if (hex && !p[3]) return nullptr;
    const char* end = std::strchr(p + (hex ? 3 : 2), ';');
    if (!end) return nullptr;
    for (const char* q = end - 1; *q != (hex ? 'x' : '#'); --q)
        if (hex ? !IsHexDigit(*q) : !std::isdigit(static_cast<unsigned char>(*q))) return nullptr;
    return end + 1;
}

// One character of text or of a quoted value as the parser reads it: a multi-byte
// character is taken whole whatever its bytes are (never past the end here), a character
// reference as above; null where the parser fails.
const char* NextChar(const char* p) {
    if (p[0] == '&' && p[1] == '#' && p[2]) return SkipReference(p);
    const int length = CharLength(static_cast<unsigned char>(*p));
    for (int i = 0; i < length; ++i)
        if (!*p++) return p - 1;
    return p;
}

// Text up to `end` at a character boundary; the position after `end`, or null.
const char* SkipText(const char* p, const char* end) {
    while (p && *p && !StartsWith(p, end)) p = NextChar(p);
    return p && *p ? p + std::strlen(end) : nullptr;
}

// Bytes up to `end`; the position after it, or null.
const char* SkipBytes(const char* p, const char* end) {
    const char* found = std::strstr(p, end);
    return found ? found + std::strlen(end) : nullptr;
}

const char* SkipName(const char* p) {
    if (!IsNameStart(static_cast<unsigned char>(*p))) return nullptr;
    while (*p && IsNameChar(static_cast<unsigned char>(*p))) ++p;
    return p;
}

// name = "value" (or an unquoted value); the position after it, or null where the parser
// fails.
const char* SkipAttribute(const char* p) {
    p = SkipName(p);
    if (!p) return nullptr;
    p = SkipBlanks(p);
    if (*p != '=') return nullptr;
    p = SkipBlanks(p + 1);
    if (*p == '"') return SkipText(p + 1, "\"");
    if (*p == '\'') return SkipText(p + 1, "'");
    for (; *p && !IsBlank(*p) && *p != '/' && *p != '>'; ++p)
        if (*p == '"' || *p == '\'') return nullptr;
    return *p ? p : nullptr;
}

// "<?xml ...": it ends at the first ">" between its parts; null where the parser fails.
const char* SkipDeclaration(const char* p) {
    p += 5;
    while (*p) {
        if (*p == '>') return p + 1;
        p = SkipBlanks(p);
        if (!*p) return nullptr;
        if (StartsWithNoCase(p, "version") || StartsWithNoCase(p, "encoding") || StartsWithNoCase(p, "standalone")) {
            p = SkipAttribute(p);
            if (!p) return nullptr;
        } else {
            while (*p && *p != '>' && !IsBlank(*p)) ++p;
        }
    }
    return nullptr;
}

// Follows the parser over the text and tracks how deep its elements nest. Where the
// parser fails, it stops reading too, so the scan stops there as well.
class DepthScan {
public:
    DepthScan(const char* text, int stopAt) : p_(text), stopAt_(stopAt) {}

    int Run() {
        p_ = SkipBlanks(p_);
        while (p_ && *p_ == '<' && deepest_ < stopAt_) {
            p_ = Node(p_);
            while (p_ && !open_.empty() && deepest_ < stopAt_) p_ = Content(p_);
            if (p_) p_ = SkipBlanks(p_);
        }
        return deepest_;
    }

private:
    // A node that begins with "<": the position after it, or null.
    const char* Node(const char* p) {
        if (StartsWithNoCase(p, "<?xml")) return SkipDeclaration(p);
        if (StartsWith(p, "<!--")) return SkipBytes(p + 4, "-->");
        if (StartsWith(p, "<![CDATA[")) return SkipBytes(p + 9, "]]>");
        if (!IsNameStart(static_cast<unsigned char>(p[1]))) return SkipBytes(p + 1, ">");
        // The parser is one level deeper as soon as it reads an element's name, which it
        // reads after any blanks and byte-order marks.
        const char* name = SkipBlanks(p + 1);
        Deeper(open_.size() + 1);
        p = SkipName(name);
        if (!p) return nullptr;
        const size_t nameLength = static_cast<size_t>(p - name);
        for (;;) {
            p = SkipBlanks(p);
            if (!*p) return nullptr;
            if (*p == '/') return p[1] == '>' ? p + 2 : nullptr;
            if (*p == '>') {
                open_.push_back(std::string(name, nameLength));
                return p + 1;
            }
            p = SkipAttribute(p);
            if (!p) return nullptr;
        }
    }

    // The content of the innermost open element up to and after its next node or end
    // tag; null where the parser fails.
    const char* Content(const char* p) {
        p = SkipBlanks(p);
        if (!*p) return nullptr;
        if (*p != '<') {
            const char* end = SkipText(p, "<");
            return end ? end - 1 : nullptr;
        }
        if (!StartsWith(p, "</")) return Node(p);
        const std::string& name = open_.back();
        if (std::strncmp(p + 2, name.c_str(), name.size()) != 0) return nullptr;
        p = SkipBlanks(p + 2 + name.size());
        if (*p != '>') return nullptr;
        open_.pop_back();
        return p + 1;
    }

    void Deeper(size_t depth) {
        if (static_cast<int>(depth) > deepest_) deepest_ = static_cast<int>(depth);
    }

    const char* p_;
    int stopAt_;
    int deepest_ = 0;
    std::vector<std::string> open_;
};

}  // namespace

int ZyXmlText::NestingDepth(const char* text, int stopAt) {
    return text ? DepthScan(text, stopAt).Run() : 0;
}

bool ZyXmlText::Parse(TiXmlDocument& document, const char* text) {
    // The parser takes a multi-byte character whole, even one cut off by the end of the
    // text, and would read past it: blanks after the text keep it inside.
    std::string padded = text ? text : "";
    padded += "   ";
    if (NestingDepth(padded.c_str(), kMaxDepth + 1) > kMaxDepth) {
        LOG_WARNING << L"xml text nested deeper than " << kMaxDepth << L" elements refused";
        document.Clear();
        document.ClearError();
        document.SetError(TiXmlBase::TIXML_ERROR_PARSING_ELEMENT, nullptr, nullptr, TIXML_ENCODING_UTF8);
        return false;
    }
    document.Parse(padded.c_str(), nullptr, TIXML_ENCODING_UTF8);
    return !document.Error();
}
