#pragma once
// What a dialog view asks of a rich-text element when its markup is replaced: take the
// content of a parsed "<richtext>" root element. The rich-text controls of the controls
// library implement it, so the view reaches them without knowing their classes. No
// virtual destructor: elements are deleted as elements, never through this interface.
class TiXmlElement;

class IZyRichTextContent {
public:
    virtual void LoadRichContent(const TiXmlElement* root) = 0;

protected:
    ~IZyRichTextContent() {}
};
