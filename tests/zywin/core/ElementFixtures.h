#pragma once
// Test doubles of the element model: a plain element, a container that records what
// its children ask of it, a skin that records its draws, and XML loading helpers.
#include <windows.h>

#include <string>
#include <vector>

#include "zywin/core/CZyContainerWnd.h"
#include "zywin/core/CZySkinBase.h"
#include "zywin/core/CZyWindow.h"

class TestElement : public CZyWindow {
public:
    bool IsClass(const char* tag) const override { return IsTag(tag, GetClassName()); }
    const char* GetClassName() const override { return "testelem"; }
};

// Places a child by sending it WM_WINDOWPOSCHANGED at the given origin and area, as
// the dialog container does, and records each request.
class FakeContainer : public CZyContainerWnd {
public:
    bool IsClass(const char* tag) const override { return IsTag(tag, GetClassName()); }
    const char* GetClassName() const override { return "fakecontainer"; }
    CZyWindow* FindChildById(int) override { return nullptr; }
    void PlaceChildren() override {}
    void PlaceChild(CZyWindow* child) override;
    void OnChildAttributeChanged(CZyWindow* child, const char* name) override;
    int LoadChildren(const TiXmlElement*) override { return 1; }
    void ShowRealWindows(bool) override {}

    WINDOWPOS placeArea = {nullptr, nullptr, 0, 0, 200, 100, 0};
    int placeCount = 0;
    std::vector<std::string> changes;
};

struct SkinDraw {
    RECT rect;
    int state;
    bool dpiScaled;
    BYTE alpha;
};

class RecordingSkin : public CZySkinBase {
public:
    explicit RecordingSkin(bool singleState = true) : singleState_(singleState) {}
    bool IsClass(const char* tag) const override { return IsTag(tag, GetClassName()); }
    const char* GetClassName() const override { return "recording"; }
    void Draw(HDC, int, int, int, int, int) override {}
    bool IsSingleState() override { return singleState_; }
    bool EnsureLoaded() override {
        ++ensureLoadedCount;
        return true;
    }
    void DrawEx(HDC, int left, int top, int right, int bottom, int state, bool dpiScaled, BYTE alpha) override {
        draws.push_back(SkinDraw{RECT{left, top, right, bottom}, state, dpiScaled, alpha});
    }

    std::vector<SkinDraw> draws;
    int ensureLoadedCount = 0;

private:
    bool singleState_;
};

// Loads the object from the root element of the XML text; the result of Load, or -1
// when the text does not parse.
int LoadFromXml(CZyObject& object, const char* xml);

// Makes the style table hold exactly the classes of the text's "style" document
// (colour sets emptied first unless given).
void UseStyles(const char* styleXml, const char* colorsXml = nullptr, int level = 0);
