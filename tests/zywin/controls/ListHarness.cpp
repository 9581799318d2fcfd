/*
 * Builds a list from layout text inside a recording host, then drives it by sending placement and
 * mouse messages straight to the element.
 */
#include "ListHarness.h"

#include <cstring>
#include <string>

#include "ElementFixtures.h"
#include "zywin/controls/CZyCheckBox.h"

CZyWindow* TestControlCreator::CreateControl(const char* tag) {
    if (std::strcmp(tag, "rec") == 0) return new RecordingElement;
    if (std::strcmp(tag, "check") == 0) return new CZyCheckBox;
    if (std::strcmp(tag, "listscrollbar") == 0) return new CZyWindowScollBar;
    return nullptr;
}

ListHarness::ListHarness(const char* xml, RECT rect) : list_(new CZyListWnd) {
    // The creator is set before loading, since the test tags in the layout are made through it.
    list_->SetControlCreator(&creator_);
    list_->SetContainerHwnd(host);
    LoadFromXml(*list_, xml);
    Place(rect);
    // Drops whatever loading and placing reported, so a test sees only its own effects.
    host.Clear();
}

void ListHarness::Place(RECT rect, UINT flags) {
    // WINDOWPOS wants a size, not edges: {10, 20, 110, 120} is sent as 100 by 100.
    WINDOWPOS pos = {nullptr, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, flags};
    list_->SendElementMessage(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
}

CZyWindow* ListHarness::Inner(int row, int index) {
    CZyListItem* item = Row(row);
    return item ? item->GetChildAt(index) : nullptr;
}

LRESULT ListHarness::Mouse(UINT message, int x, int y, WPARAM wParam) {
    return list_->SendElementMessage(message, wParam, MAKELPARAM(x, y));
}

// Ids start at 1 while row positions start at 0.
std::string RowsXml(int count, int height, const char* listAttributes) {
    std::string xml = std::string("<listwnd id=\"7\" ") + listAttributes + ">";
    for (int i = 1; i <= count; ++i) {
        xml += "<listitem id=\"" + std::to_string(i) + "\" height=\"" + std::to_string(height) + "\">";
        xml += "<rec id=\"" + std::to_string(100 + i) + "\" pos=\"5,5,w20,h10\"/></listitem>";
    }
    return xml + "</listwnd>";
}
