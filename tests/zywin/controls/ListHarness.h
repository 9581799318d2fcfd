#pragma once
// A list window under test: loaded from XML with a creator for the test tags, hosted by
// a recording window and placed at a fixed rectangle of it.
#include <windows.h>

#include <memory>

#include "ListTestSupport.h"
#include "zywin/controls/CZyListItem.h"
#include "zywin/controls/CZyListWnd.h"
#include "zywin/controls/CZyWindowScollBar.h"
#include "zywin/core/IZyControlCreator.h"

// "rec" makes a RecordingElement, "check" a check box, "listscrollbar" the bar (as the
// extension control creator does).
class TestControlCreator : public IZyControlCreator {
public:
    CZyWindow* CreateControl(const char* tag) override;
};

class ListHarness {
public:
    // The list of the XML text, its rectangle in host coordinates (exact placement).
    explicit ListHarness(const char* xml, RECT rect = RECT{10, 20, 110, 120});

    CZyListWnd& List() { return *list_; }
    CZyWindowScollBar* Bar() { return list_->GetScrollBar(); }
    CZyListItem* Row(int index) { return dynamic_cast<CZyListItem*>(list_->GetChildAt(index)); }
    // The first child of the row.
    CZyWindow* Inner(int row, int index = 0);
    RecordingElement* Rec(int row, int index = 0) { return dynamic_cast<RecordingElement*>(Inner(row, index)); }
    // An element message with a point in host coordinates.
    LRESULT Mouse(UINT message, int x, int y, WPARAM wParam = 0);
    void Place(RECT rect, UINT flags = CZyWindow::kPosExactRect);

    RecordingHost host;

private:
    TestControlCreator creator_;
    std::unique_ptr<CZyListWnd> list_;
};

// N rows of the given height with ids 1.., each holding a "rec" of id 100 + row id at
// (5, 5) sized 20 x 10.
std::string RowsXml(int count, int height, const char* listAttributes = "");
