#pragma once
// Collects the names a UI document uses (skins, style classes, "%strN%" strings, font
// codes) and notes each one that the loaded UI resources do not resolve.
#include <string>
#include <vector>

class TiXmlElement;

class LayoutReferences {
public:
    // Checks every element of the document; `source` names it in the notes.
    void CheckDocument(const std::string& xml, const std::string& source);
    // Single names used outside layouts (by code or by a configuration).
    void CheckSkin(const std::string& name, const std::string& source);
    void CheckClass(const std::string& name, const std::string& source);
    void CheckFont(const std::string& code, const std::string& source);
    // Each "%strN%" of a text.
    void CheckStrings(const std::string& text, const std::string& source);

    // One line per name that did not resolve: "<source>: <kind> <name>".
    const std::vector<std::string>& Missing() const { return missing_; }
    std::string MissingText() const;
    // How many names were checked, resolved or not.
    int Checked() const { return checked_; }

private:
    void CheckElement(const TiXmlElement* element, const std::string& source);
    void Note(bool resolved, const std::string& source, const std::string& what);

    std::vector<std::string> missing_;
    int checked_ = 0;
};
