#pragma once
// One laid-out piece of a rich text 2 run on one line: its text and rectangle.
#include "CString.h"
#include "zywin/controls/CZyRichAtomObj.h"

class CZyRichTextSubTextObj : public CZyRichAtomObj {
public:
    CZyRichTextSubTextObj(const CString& text, const RichRectF& rect) : text_(text) { rect_ = rect; }

    const char* GetClassName() const { return "char"; }
    // Measures the text in the line box at the pen; wraps first when it would pass the
    // right bound; takes the box and advances the pen.
    int PlaceAtPen(IRichTextGraphics* graphics, RichPointF* pen, const RECT& bounds) override;
    // Background, then the text.
    void Draw(IRichTextGraphics* graphics, HRGN region) override;
    const CString& GetText() const { return text_; }

private:
    CString text_;
};
