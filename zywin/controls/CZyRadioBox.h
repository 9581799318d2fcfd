#pragma once
// Tag "radio": a square box skin (checked or not) beside the element text; a click
// checks it and unchecks the other boxes of its group. Boxes without "group" share the
// group of the empty name across the process.
#include "zywin/controls/CZyBoxText.h"

class CZyRadioBox : public CZyBoxText {
public:
    CZyRadioBox();
    ~CZyRadioBox() override;
    bool IsClass(const char* tag) const override { return IsTag(tag, GetClassName()); }
    const char* GetClassName() const override { return "radio"; }
    int Load(const TiXmlElement* element) override;
    HRESULT SetAttribute(const char* name, const char* value, BOOL loading) override;
    BOOL HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

    void OnPaint(HDC dc);
    LRESULT MeasureSize(WPARAM wParam, SIZE* size);
    RECT BoxRect();
    const CStringA& GetGroup() const { return group_; }

protected:
    // Lifts the box's glyph alignment for the YaHei face by one pixel.
    virtual int FaceOffset();

private:
    int check_;
    CStringA group_;
    CStringA skin_;
    CStringA skinCheck_;
    int boxSize_;
    int spacing_;
};
