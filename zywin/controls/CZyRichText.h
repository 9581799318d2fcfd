#pragma once
// Tag "richtext": inline markup (its own XML element's children) drawn with GDI. Tags
// set bold, italic, underline, size, colour and vertical alignment for their children,
// break lines, move the pen and make links; the text wraps at the character that would
// pass the right margin. Links are laid out by the first paint after loading, a content
// change or a placement; hovering one shows it in its hover colour and a click on it
// reports ZyLinkClickNotify to the dialog window's parent.
#include <memory>
#include <vector>

#include "zywin/controls/ZyRichItem.h"
#include "zywin/controls/ZyRichLayout.h"
#include "zywin/controls/ZyRichLink.h"
#include "zywin/core/CZyWindow.h"
#include "zywin/core/IZyRichTextContent.h"
#include "zywin/core/ZyStyle.h"

class TiXmlElement;

class CZyRichText : public CZyWindow, public IZyRichTextContent {
public:
    CZyRichText();
    ~CZyRichText() override;

    bool IsClass(const char* tag) const override { return IsTag(tag, GetClassName()); }
    const char* GetClassName() const override { return "richtext"; }
    int Load(const TiXmlElement* element) override;
    HRESULT SetAttribute(const char* name, const char* value, BOOL loading) override;
    void UpdateCursor() override;
    BOOL HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

    // Copies the element (tag, attributes, children) as the new markup and forgets the
    // laid-out links; 1. Null clears the markup.
    int LoadContent(const TiXmlElement* element);
    // IZyRichTextContent: the root's markup becomes the content.
    void LoadRichContent(const TiXmlElement* root) override { LoadContent(root); }
    // The markup from text: wrapped in one element and parsed as UTF-8 XML. Markup that
    // does not parse is logged and leaves the control empty; false then.
    bool LoadMarkup(const char* utf8);

    // The items of the current markup.
    virtual std::vector<ZyRichItem> ParseItems() const;
    const std::vector<ZyRichLink>& Links() const { return links_; }
    int HoveredLink() const { return hovered_; }
    bool LinksLaidOut() const { return linksLaidOut_ != 0; }
    WORD GetDefaultFont() const { return defaultFont_; }
    const ZyStyle& GetLinkStyle() const { return linkStyle_; }

    void OnPaint(HDC dc);
    void OnMouseMove(POINT point);
    void OnLinkClick();
    void OnWindowPosChanged(const WINDOWPOS* pos);

protected:
    // Forgets links, hover and press (new content or a new place).
    void ResetLinks();
    // The link record of a laid-out link piece.
    static ZyRichLink MakeLink(const ZyRichItem& item, const ZyRichPiece& piece);
    // Index of the first link whose rectangle holds the point, or -1.
    int LinkAt(POINT point) const;
    void RedrawLink(int index);
    void OnLinkMouseLeave();
    void OnLinkButtonDown();
    // Sends the click of the pressed link when it is still hovered, to `target`.
    void SendLinkClick(HWND target);
    // The text box: the element inside the style's margins, lifted for the YaHei face
    // once per placement.
    RECT TextRect(const ZyStyle& style);

    std::unique_ptr<TiXmlElement> markup_;
    WORD defaultFont_;
    ZyStyle linkStyle_;
    int linksLaidOut_;
    int hovered_;
    int pressed_;
    int yaheiAdjusted_;
    int forceCursor_;
    int autoAdjustYaHei_;
    std::vector<ZyRichLink> links_;

    // The items paints draw, parsed once per content and default font (bad markup is
    // then logged once, not at every paint).
    const std::vector<ZyRichItem>& Items();

private:
    HRESULT SetLinkClass(const char* name);
    void DrawLinks(HDC dc);
    // The corrected text box of the YaHei face, kept until the next placement.
    RECT adjustedRect_;
    bool haveAdjustedRect_;
    std::vector<ZyRichItem> items_;
    bool itemsValid_;
};
