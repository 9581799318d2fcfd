/*
 * Implements the shared helpers of the container tests, which register a test tag, place an
 * element and print rectangles.
 */
#include "ContainerFixtures.h"

#include "zywin/core/ZyTagFactory.h"

namespace containers_test {

void RegisterBox() { ZyTagFactory::Instance().Add("box", ZyTagTable::New<TestElement>); }

void PlaceAt(CZyWindow& element, RECT rect) {
    // WINDOWPOS carries an extent, so 10,20,60,50 is sent as cx 50 and cy 30.
    WINDOWPOS pos = {nullptr, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                     CZyWindow::kPosExactRect};
    element.SendElementMessage(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
}

std::string Str(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

}  // namespace containers_test
