/*
 * Passes the attributes of an XML element one by one to the virtual SetAttribute and supplies the
 * parsers that turn their text into numbers and colours. The base refuses all names, which ends
 * the chain of classes asking their base first. The parsers report no errors: null text simply
 * gives 0.
 */
#include "zywin/core/CZyObject.h"

#include <tinyxml.h>

#include <cstring>

int CZyObject::Load(const TiXmlElement* element) {
    if (!element) return 0;
    // The result is ignored, so an unknown attribute does not stop the rest from loading.
    for (const TiXmlAttribute* a = element->FirstAttribute(); a; a = a->Next())
        SetAttribute(a->Name(), a->Value(), TRUE);
    OnAttributesLoaded();
    return 1;
}

HRESULT CZyObject::SetAttribute(const char*, const char*, BOOL) { return E_FAIL; }

int CZyObject::ParseDecimal(const char* text) {
    if (!text) return 0;
    while (*text == ' ' || *text == '\t') ++text;
    bool negative = false;
    if (*text == '-' || *text == '+') negative = (*text++ == '-');
    // Unsigned arithmetic: an overlong number wraps instead of overflowing.
    unsigned int value = 0;
    for (; *text >= '0' && *text <= '9'; ++text) value = value * 10u + static_cast<unsigned int>(*text - '0');
    return static_cast<int>(negative ? 0u - value : value);
}

DWORD CZyObject::ParseHex(const char* text, int limit) {
    if (!text) return 0;
    DWORD value = 0;
    for (int i = 0; text[i] && (limit < 0 || i < limit); ++i) {
        const char c = text[i];
        DWORD digit;
        if (c >= '0' && c <= '9') digit = static_cast<DWORD>(c - '0');
        else if (c >= 'A' && c <= 'F') digit = static_cast<DWORD>(c - 'A' + 10);
        else if (c >= 'a' && c <= 'f') digit = static_cast<DWORD>(c - 'a' + 10);
        else return 0;
        // "1F" gives 1, then 16 + 15 = 31. Beyond eight digits the highest ones are shifted out.
        value = (value << 4) | digit;
    }
    return value;
}

COLORREF CZyObject::ParseColor(const char* text) {
    if (!text) return 0;
    const size_t length = std::strlen(text);
    DWORD channels[3] = {0, 0, 0};
    for (size_t i = 0; i < 3; ++i)
        if (2 * i < length) channels[i] = ParseHex(text + 2 * i, 2);
    return RGB(channels[0], channels[1], channels[2]);
}

bool CZyObject::IsTag(const char* tag, const char* className) {
    return tag && className && std::strcmp(tag, className) == 0;
}
