/*
 * Walks a UI document and looks up the names it uses in the program's skin, style, font and string
 * pools. The pools are shared singletons, so they must be loaded before any check. CheckDocument
 * parses the text and hands the root to CheckElement, which picks a check by attribute name and
 * recurses into child elements. The outcomes go through Note, which counts them and keeps the
 * failures in the order found. Both accumulate over successive calls on one object.
 */
#include "LayoutReferences.h"

#include <tinyxml.h>

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "zywin/core/CZySkinBase.h"
#include "zywin/core/ZyFontPool.h"
#include "zywin/core/ZySkinTable.h"
#include "zywin/core/ZyString.h"
#include "zywin/core/ZyStylePool.h"

namespace {

const char* const kFontAttributes[] = {"font", "hoverfont", "pushfont"};

// One to four hex digits, which is what fits a WORD: "0104" passes, "12345" and "g1" do not.
bool IsHexWord(const std::string& code) {
    if (code.empty() || code.size() > 4) return false;
    for (char c : code)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

}  // namespace

void LayoutReferences::Note(bool resolved, const std::string& source, const std::string& what) {
    ++checked_;
    if (!resolved) missing_.push_back(source + ": " + what);
}

void LayoutReferences::CheckSkin(const std::string& name, const std::string& source) {
    CZySkinBase* skin = ZySkinTable::Instance().GetSkin(name.c_str());
    // A skin whose image is missing has no size and draws nothing.
    const bool drawn = skin && skin->GetSkinSize().cx > 0 && skin->GetSkinSize().cy > 0;
    Note(drawn, source, "skin " + name);
}

void LayoutReferences::CheckClass(const std::string& name, const std::string& source) {
    ZyStylePool& pool = ZyStylePool::Instance();
    ZyStyle* style = pool.GetStyle(name.c_str());
    // An unknown name is recognised by getting the same style pointer as the empty name. The empty
    // name itself is ruled out separately.
    const bool found = !name.empty() && style != pool.GetStyle("");
    Note(found, source, "class " + name);
    if (!found) return;
    const WORD fonts[] = {style->font, style->hoverFont, style->pushFont};
    // A zero font means that none is set; it is skipped and not counted.
    for (WORD font : fonts)
        if (font) Note(ZyFontPool::Instance().GetFont(font, false) != nullptr, source, "font of class " + name);
}

void LayoutReferences::CheckFont(const std::string& code, const std::string& source) {
    const bool valid = IsHexWord(code);
    // An invalid code leaves the word at 0, and the && below then keeps the font pool from being
    // asked.
    const WORD word = valid ? static_cast<WORD>(std::strtoul(code.c_str(), nullptr, 16)) : 0;
    Note(valid && ZyFontPool::Instance().GetFont(word, false) != nullptr, source, "font " + code);
}

void LayoutReferences::CheckStrings(const std::string& text, const std::string& source) {
    // For "%str7% %str8%" the first match is at 0 with its closing sign at 5, giving the digits
    // "7"; the next search starts at 1 and finds 7. Without a closing sign the digits stay empty,
    // and the rest of the text is noted as unresolved.
    for (size_t at = text.find("%str"); at != std::string::npos; at = text.find("%str", at + 1)) {
        const size_t end = text.find('%', at + 4);
        const std::string digits = end == std::string::npos ? std::string() : text.substr(at + 4, end - at - 4);
        const int id = std::atoi(digits.c_str());
        // atoi stops at the first character that is no digit, so "7x" would pass as 7 without this
        // test.
        const bool numeric = !digits.empty() && digits.find_first_not_of("0123456789") == std::string::npos;
        Note(numeric && id > 0 && ZyString::Instance().GetString(id) != nullptr, source,
             "string " + text.substr(at, end == std::string::npos ? std::string::npos : end - at + 1));
    }
}

void LayoutReferences::CheckElement(const TiXmlElement* element, const std::string& source) {
    const std::string where = source + " <" + element->ValueStr() + ">";
    for (const TiXmlAttribute* a = element->FirstAttribute(); a; a = a->Next()) {
        const std::string name = a->NameTStr(), value = a->ValueStr();
        if (name == "skin") CheckSkin(value, where);
        if (name == "class") CheckClass(value, where);
        for (const char* font : kFontAttributes)
            if (name == font) CheckFont(value, where);
        // Runs for every attribute, whatever its name, since any value may hold string references.
        CheckStrings(value, where);
    }
    for (const TiXmlNode* child = element->FirstChild(); child; child = child->NextSibling()) {
        if (const TiXmlText* text = child->ToText()) CheckStrings(text->ValueStr(), where);
        // Passes source rather than where, so a note names just the innermost element: "doc
        // <img>", not the path to it.
        if (const TiXmlElement* inner = child->ToElement()) CheckElement(inner, source);
    }
}

void LayoutReferences::CheckDocument(const std::string& xml, const std::string& source) {
    TiXmlDocument document;
    document.Parse(xml.c_str(), nullptr, TIXML_ENCODING_UTF8);
    const TiXmlElement* root = document.RootElement();
    // Parsing counts as one check of its own, and a document with an error is not walked, so it
    // adds a single note.
    Note(!document.Error() && root, source, "document that parses");
    if (root && !document.Error()) CheckElement(root, source);
}

std::string LayoutReferences::MissingText() const {
    std::string text;
    for (const std::string& line : missing_) text += line + "\n";
    return text;
}
