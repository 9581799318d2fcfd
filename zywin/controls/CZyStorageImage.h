#pragma once
// Tag "storageimage": an image file read at every paint (so a changed file shows at the
// next one), whole or one column of equal sub-images, stretched over the element.
#include "CString.h"
#include "zywin/core/CZyWindow.h"
#include "zywin/core/ZyGdiplus.h"

class CZyStorageImage : public CZyWindow {
public:
    CZyStorageImage() : subWidth_(0), sub_(0) {}
    bool IsClass(const char* tag) const override { return IsTag(tag, GetClassName()); }
    const char* GetClassName() const override { return "storageimage"; }
    HRESULT SetAttribute(const char* name, const char* value, BOOL loading) override;
    BOOL HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

    void OnPaint(HDC dc);
    void SetFilePath(const CString& path) { path_ = path; }
    const CString& GetFilePath() const { return path_; }

protected:
    // Marks a plain draw for PaintFile; any other value is an alpha percent.
    enum { kPlain = -0x7FFFFFFF };
    // Loads the file, draws the whole image or the selected column, deletes the image.
    void PaintFile(HDC dc, int alphaPercent);
    // The file as a GDI+ image (under the decoded-size bound); null when the path is empty
    // or the file gives no image.
    Gdiplus::Image* LoadImageFile() const;
    // The sub-image columns of an image of that width: 0 or 1 means the whole image.
    unsigned SubImageCount(unsigned imageWidth) const;
    // Source x of the selected column (truncating remainder, as the index is signed).
    int SubImageLeft(unsigned count) const;

    CString path_;
    int subWidth_;
    int sub_;
};
