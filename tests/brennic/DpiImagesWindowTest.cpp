// The shell's own images at the DPI rates the settings may list, taken the real way: variant
// files beside the program, the PNG pool, the skins of the shell's own skins document
// (which tell the pool their strips), the main window's elements, and the window's pixels
// read back from its surface. The header's buttons and the menu's icons are strips: their
// variants drawn state by state are used, each state drawn from its own share (each state
// of the fixtures has a colour of its own). A rate counts as listed (1.25, its folder
// "1.3"). A variant held open by another program while the shell starts, and a bitmap the
// system refused once, are drawn at a later repaint (a minimise and restore).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "brennic/MainDlg.h"
#include "brennic/modules/DelayTaskMgr.h"
#include "brennic/modules/PageModuleMgr.h"
#include "modules/ShellTestFolder.h"
#include "support/ImageBytes.h"
#include "support/MessagePump.h"
#include "zywin/controls/CZyRoundDialogMenu.h"
#include "zywin/core/CZyBitmap.h"
#include "zywin/core/CZySkinBase.h"
#include "zywin/core/DpiAwarenessMgr.h"
#include "zywin/core/ZyMemDc.h"
#include "zywin/core/ZyPngPool.h"
#include "zywin/core/ZyResManager.h"
#include "zywin/core/ZySkinResources.h"
#include "zywin/core/ZySkinTable.h"
#include "zywin/core/ZyString.h"

namespace {

// Each state of a header button's variant, and each icon of the menu's, in a colour of its own.
const std::vector<DWORD> kButtonStates = {0xD01010, 0x10B010, 0x1030D0, 0xD0A010};
const std::vector<DWORD> kIcons = {0xC02080, 0x20A0A0, 0x806020, 0x6020C0, 0x40C040};
const DWORD kLogo = 0xFF00FF;

// The header's buttons the main window shows (maximise and restore are hidden), with
// their skins and images (resources/skins.xml, resources/header.xml).
struct HeaderButton {
    int id;
    const char* skin;
    UINT image;
};
const HeaderButton kButtons[] = {
    {20000000, "cmn_hdr_close", 3007}, {20000003, "cmn_hdr_menu", 3011}, {20000002, "cmn_hdr_min", 3009}};
const UINT kMenuIcons = 3012, kLogoImage = 2002;

std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

// The test program's name without its extension: the copy's, whose variants are looked for.
std::string ExeBase() {
    const std::wstring path = ProgramFolder::ProgramPath();
    const std::wstring name = path.substr(path.find_last_of(L"\\/") + 1);
    return Narrow(name.substr(0, name.find_last_of(L'.')));
}

std::vector<std::wstring> ProgramFiles() {
    std::vector<std::wstring> files = ShellTestFolder::PageDlls();
    for (const wchar_t* file : {L"nyxstat.dll", L"nyxdata.exe", L"nyxtray.exe", L"quorvex.exe"}) files.push_back(file);
    return files;
}

// A shell folder whose settings give the debug DPI (and the rates when not empty).
struct DpiShellFolder {
    DpiShellFolder(int dpi, const std::string& rates) {
        std::string settings = "[basesetting]\r\ndebug=1\r\ndebugdpi=" + std::to_string(dpi) +
                               "\r\nsupportprocess=" + ExeBase() + "\r\n";
        if (!rates.empty()) settings += "supportrate=" + rates + "\r\n";
        ok = shell.Side(L"data\\dpiconfig.ini", settings);
    }
    // The variant of the image in the folder of the rate as the settings name it ("1.2").
    void Variant(const std::string& folder, UINT id, const std::string& png) {
        const std::string name = "data\\dpiimg\\" + folder + "\\" + ExeBase() + "\\" + std::to_string(id) + "_" +
                                 folder + ".png";
        ok = ok && shell.Side(std::wstring(name.begin(), name.end()), png);
    }
    ShellTestFolder shell{ProgramFiles()};
    bool ok = false;
};

// --- in the children ---

#define CHILD_EMPTY(text)                                                                 \
    do {                                                                                  \
        const std::string said = (text);                                                  \
        if (!said.empty()) {                                                              \
            fprintf(stderr, "child check failed at line %d: %s\n", __LINE__, said.c_str()); \
            return __LINE__;                                                              \
        }                                                                                 \
    } while (0)


HWND CreateWithoutPreloading(MainDlg& dlg) {
    HWND hwnd = dlg.Create(nullptr);
    PageModuleMgr* host = dlg.GetHost();
    host->GetDelayTaskMgr()->GetTaskManager()->CancelTaskByKey(cf::taskmgr::KeyOf(host), false);
    return hwnd;
}

// 0xRRGGBB of a pixel as a 32-bit DIB holds it.
DWORD Rgb(DWORD pixel) { return pixel & 0xFFFFFF; }

// Pixels read back.
class Pixels {
public:
    Pixels(int width, int height) : width_(width), height_(height) {
        bitmap_.CreateDib(width > 0 ? width : 1, height > 0 ? height : 1);
    }
    CZyBitmap& Bitmap() { return bitmap_; }
    DWORD At(int x, int y) const { return Rgb(bitmap_.GetPixel(x, y)); }
    int Width() const { return width_; }
    int Height() const { return height_; }

    // "" when every pixel of the rectangle is the colour, else the first that is not.
    std::string AllOf(const RECT& r, DWORD rgb, const std::string& what) const {
        if (r.right <= r.left || r.bottom <= r.top) return what + ": an empty rectangle";
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if (At(x, y) != rgb) {
                    char text[160];
                    std::snprintf(text, sizeof(text), ": %06lX at %d,%d where %06lX is drawn (%ld,%ld-%ld,%ld)",
                                  static_cast<unsigned long>(At(x, y)), x, y, static_cast<unsigned long>(rgb), r.left,
                                  r.top, r.right, r.bottom);
                    return what + text;
                }
        return "";
    }
    // The smallest rectangle holding every pixel of the colour (empty when there is none).
    RECT BoxOf(DWORD rgb) const {
        RECT box = {width_, height_, 0, 0};
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                if (At(x, y) == rgb) {
                    box.left = std::min<LONG>(box.left, x);
                    box.top = std::min<LONG>(box.top, y);
                    box.right = std::max<LONG>(box.right, x + 1);
                    box.bottom = std::max<LONG>(box.bottom, y + 1);
                }
        if (box.right <= box.left) box = RECT{0, 0, 0, 0};
        return box;
    }

private:
    CZyBitmap bitmap_;
    int width_, height_;
};

// The window's client area as it shows: its surface read back.
std::unique_ptr<Pixels> Shown(HWND hwnd) {
    UpdateWindow(hwnd);
    RECT client = {};
    GetClientRect(hwnd, &client);
    std::unique_ptr<Pixels> pixels(new Pixels(client.right, client.bottom));
    ZyMemDc mem(nullptr, pixels->Bitmap());
    HDC dc = GetDC(hwnd);
    BitBlt(mem, 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
    ReleaseDC(hwnd, dc);
    GdiFlush();
    return pixels;
}

// A repaint of the whole window as a user has it: minimised and restored.
void MinimiseAndRestore(HWND hwnd) {
    SendMessageW(hwnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    SendMessageW(hwnd, WM_SYSCOMMAND, SC_RESTORE, 0);
    PumpMessagesFor(100);
}

// What `check` says of the window as shown, asked again until it says nothing or the
// deadline passes: on a loaded machine a restored window's repaint can come late, and the
// window manager can carry out the minimising after the restore, so a window found
// minimised again is restored again (a restore repaints it whole).
std::string ShownSays(HWND hwnd, const std::function<std::string(const Pixels&)>& check, DWORD timeoutMs = 10000) {
    const DWORD start = GetTickCount();
    for (;;) {
        if (IsIconic(hwnd)) {
            SendMessageW(hwnd, WM_SYSCOMMAND, SC_RESTORE, 0);
            PumpMessagesFor(100);
        }
        const std::string said = check(*Shown(hwnd));
        if (said.empty()) return said;
        if (GetTickCount() - start > timeoutMs) {
            RECT client = {};
            GetClientRect(hwnd, &client);
            return said + " (iconic " + std::to_string(IsIconic(hwnd)) + ", visible " + std::to_string(IsWindowVisible(hwnd)) +
                   ", client " + std::to_string(client.right) + "x" + std::to_string(client.bottom) + ")";
        }
        PumpMessagesFor(50);
    }
}

std::string Str(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "-" + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

// Lines of this process's log holding the text.
size_t LogLines(const std::string& text) {
    const std::wstring path = ProgramFolder::ProgramPath();
    const size_t slash = path.find_last_of(L"\\/");
    const std::wstring name = path.substr(slash + 1);
    const std::wstring log =
        path.substr(0, slash) + L"\\log\\" + name.substr(0, name.find_last_of(L'.')) + L"." + name + L".log";
    const std::string content = ProgramFolder::ReadAll(log);
    size_t count = 0;
    for (size_t at = content.find(text); at != std::string::npos; at = content.find(text, at + text.size())) ++count;
    return count;
}

// The first line of this process's log holding the text, without its time ("" when none).
std::string LogLineOf(const std::string& text) {
    const std::wstring path = ProgramFolder::ProgramPath();
    const size_t slash = path.find_last_of(L"\\/");
    const std::wstring name = path.substr(slash + 1);
    const std::string content = ProgramFolder::ReadAll(
        path.substr(0, slash) + L"\\log\\" + name.substr(0, name.find_last_of(L'.')) + L"." + name + L".log");
    const size_t at = content.find(text);
    if (at == std::string::npos) return "";
    const size_t start = content.rfind('\n', at), end = content.find('\n', at);
    return content.substr(start == std::string::npos ? 0 : start + 1,
                          (end == std::string::npos ? content.size() : end) - (start == std::string::npos ? 0 : start + 1));
}

std::string VariantName(const std::string& folder, UINT id) {
    return "data\\dpiimg\\" + folder + "\\" + Narrow(DpiAwarenessMgr::GetExeBaseName().GetString()) + "\\" +
           std::to_string(id) + "_" + folder + ".png";
}

// The window made and shown, its first paint done.
HWND ShowMainWindow(MainDlg& dlg) {
    HWND hwnd = CreateWithoutPreloading(dlg);
    if (!hwnd) return nullptr;
    ShowWindow(hwnd, SW_SHOW);
    UpdateWindow(hwnd);
    return hwnd;
}

}  // namespace

// At 1.2 (120 DPI, the default rates): the header's buttons from their variants (widths
// given as arguments: close, menu, minimise, then the menu's icons), every state of each
// from its own quarter, and the menu's five icons each from its own fifth.
QV_CHILD(dpi_strips_at_12) {
    const std::vector<std::wstring>& args = ChildProcess::Args();
    CHILD_CHECK(args.size() == 4);
    CHILD_CHECK(ShellTestFolder::UseChildProgramResources());
    CHILD_CHECK(DpiAwarenessMgr::Instance().GetScale() == 1.2f);
    MainDlg dlg;
    HWND hwnd = ShowMainWindow(dlg);
    CHILD_CHECK(hwnd);
    // The variants in use, or what the log says of them (checked last, after the pixels).
    bool variantsUsed = true;
    for (int i = 0; i < 4; ++i) {
        const UINT id = i < 3 ? kButtons[i].image : kMenuIcons;
        Gdiplus::Image* variant = ZyPngPool::Instance().GetDpiPng(id);
        if (variant && variant->GetWidth() == static_cast<UINT>(std::stoi(args[i]))) continue;
        fprintf(stderr, "the %ls-wide variant of %u is not used: %s\n", args[i].c_str(), id,
                LogLineOf(VariantName("1.2", id)).c_str());
        variantsUsed = false;
    }
    // Idle, each button shows its first state; hovered, its second.
    std::unique_ptr<Pixels> shown = Shown(hwnd);
    for (const HeaderButton& button : kButtons) {
        const RECT r = dlg.FindChildByCmdID(button.id)->Rect();
        CHILD_CHECK(r.right - r.left == 33 && r.bottom - r.top == 33);  // 28 at 1.2
        CHILD_EMPTY(shown->AllOf(r, kButtonStates[0], std::string(button.skin) + " idle"));
    }
    for (const HeaderButton& button : kButtons) {
        const RECT r = dlg.FindChildByCmdID(button.id)->Rect();
        SendMessageW(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2));
        CHILD_EMPTY(ShownSays(hwnd, [&](const Pixels& shown) {
            return shown.AllOf(r, kButtonStates[1], std::string(button.skin) + " hovered");
        }));
    }
    SendMessageW(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(300, 300));
    // Every state of the skins the buttons draw with, drawn as the buttons draw them.
    for (const HeaderButton& button : kButtons) {
        CZySkinBase* skin = ZySkinTable::Instance().GetSkin(button.skin);
        CHILD_CHECK(skin);
        for (int state = 0; state < 4; ++state) {
            Pixels drawn(33, 33);
            {
                ZyMemDc mem(nullptr, drawn.Bitmap());
                skin->DrawEx(mem, 0, 0, 33, 33, state, true, 255);
            }
            GdiFlush();
            CHILD_EMPTY(drawn.AllOf(RECT{0, 0, 33, 33}, kButtonStates[state],
                                    std::string(button.skin) + " state " + std::to_string(state)));
        }
    }
    // The menu: each icon its own cell, at the cell's size at 1.2, in the items' order.
    const RECT menuButton = dlg.FindChildByCmdID(20000003)->Rect();
    const LPARAM at = MAKELPARAM((menuButton.left + menuButton.right) / 2, (menuButton.top + menuButton.bottom) / 2);
    SendMessageW(hwnd, WM_MOUSEMOVE, 0, at);
    SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(hwnd, WM_LBUTTONUP, 0, at);
    CZyRoundDialogMenu* menu = dlg.GetMainMenu();
    CHILD_CHECK(menu && PumpMessagesUntil([&] { return IsWindowVisible(menu->m_hWnd) != FALSE; }, 10000));
    CHILD_EMPTY(ShownSays(menu->m_hWnd, [](const Pixels& items) {
        LONG below = 0;
        for (size_t k = 0; k < kIcons.size(); ++k) {
            const RECT box = items.BoxOf(kIcons[k]);
            const std::string icon = "menu icon " + std::to_string(k) + " at " + Str(box);
            if (box.right - box.left != 19 || box.bottom - box.top != 19) return icon + ": not 19 x 19";  // 16 at 1.2
            const std::string said = items.AllOf(box, kIcons[k], icon);
            if (!said.empty()) return said;
            if (box.top < below) return icon + ": above the icon before it";
            below = box.bottom;
        }
        return std::string();
    }));
    CHILD_CHECK(variantsUsed);
    dlg.DestroyWindow();
    return 0;
}

TEST(DpiImagesWindow, HeaderButtonsAndMenuIconsAt12DrawnStateByState) {
    // Each button's states 33.6 pixels wide at 1.2: four of 34 or four of 33; the icons'
    // 19.2: five of 19 or five of 20. Both ways, each image in turn.
    const int widths[2][4] = {{136, 132, 136, 95}, {132, 136, 132, 100}};
    for (const auto& w : widths) {
        DpiShellFolder folder(120, "");
        for (int i = 0; i < 3; ++i) folder.Variant("1.2", kButtons[i].image, ImageBytes::StripePng(w[i], 34, kButtonStates));
        folder.Variant("1.2", kMenuIcons, ImageBytes::StripePng(w[3], 19, kIcons));
        ASSERT_TRUE(folder.ok);
        std::vector<std::wstring> args;
        for (int width : w) args.push_back(std::to_wstring(width));
        EXPECT_EQ(0, folder.shell.Run("dpi_strips_at_12", args)) << "close " << w[0] << ", icons " << w[3];
    }
}

// At 1.25 (rates 1.0|1.25|1.5, 120 DPI): the logo's variant, in the folder "1.3" as the
// settings name it, 162 x 45 as the 130 x 36 logo is at 1.25, drawn in the logo's place.
QV_CHILD(dpi_logo_at_125) {
    CHILD_CHECK(ShellTestFolder::UseChildProgramResources());
    CHILD_CHECK(DpiAwarenessMgr::Instance().GetScale() == 1.25f);
    MainDlg dlg;
    HWND hwnd = ShowMainWindow(dlg);
    CHILD_CHECK(hwnd);
    std::unique_ptr<Pixels> shown = Shown(hwnd);
    const RECT box = shown->BoxOf(kLogo);
    CHILD_EMPTY(Str(box) == "25,32-187,77" ? ""
                                           : "the logo's variant at " + Str(box) + ", not 25,32-187,77; " +
                                                 LogLineOf(VariantName("1.3", kLogoImage)));
    CHILD_EMPTY(shown->AllOf(box, kLogo, "the logo"));
    CHILD_CHECK(LogLines(VariantName("1.3", kLogoImage)) == 0);
    dlg.DestroyWindow();
    return 0;
}

// The child run in a shell folder at 120 DPI (and the rates) whose logo variant, in the
// folder of the rate as named, is width x height of the logo's colour; -10 without it.
int RunWithLogoVariant(const std::string& rates, const std::string& folderName, UINT width, UINT height,
                       const char* child) {
    DpiShellFolder folder(120, rates);
    folder.Variant(folderName, kLogoImage, ImageBytes::SolidPng(width, height, 0xFF, 0x00, 0xFF));
    return folder.ok ? folder.shell.Run(child) : -10;
}

TEST(DpiImagesWindow, LogoAt125FromItsFolderOfOneDecimal) {
    EXPECT_EQ(0, RunWithLogoVariant("1.0|1.25|1.5", "1.3", 162, 45, "dpi_logo_at_125"));
}

// At 1.2: the logo's variant held open without sharing while the shell starts, as an
// updater replacing it would: the resource's logo through repaints, one log line; released,
// the variant at the next repaint.
QV_CHILD(dpi_held_variant) {
    const std::string name = VariantName("1.2", kLogoImage);
    const std::wstring path = ShellTestFolder::ChildFolder() + L"\\" + std::wstring(name.begin(), name.end());
    HANDLE holder = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    CHILD_CHECK(holder != INVALID_HANDLE_VALUE);
    CHILD_CHECK(ShellTestFolder::UseChildProgramResources());
    CHILD_CHECK(DpiAwarenessMgr::Instance().GetScale() == 1.2f);
    MainDlg dlg;
    HWND hwnd = ShowMainWindow(dlg);
    CHILD_CHECK(hwnd);
    for (int repaint = 0; repaint < 3; ++repaint) {
        if (repaint) MinimiseAndRestore(hwnd);
        const RECT box = Shown(hwnd)->BoxOf(kLogo);
        CHILD_EMPTY(box.right == 0 ? "" : "the held variant drawn at " + Str(box));
    }
    const char kHeld[] = " not decoded for now: it cannot be opened now (error 32)";
    CHILD_CHECK(LogLines(name) == 1 && LogLines(name + kHeld) == 1);
    CloseHandle(holder);
    MinimiseAndRestore(hwnd);
    CHILD_EMPTY(ShownSays(hwnd, [](const Pixels& shown) {
        const RECT box = shown.BoxOf(kLogo);
        if (Str(box) != "24,31-180,74") return "the released variant at " + Str(box) + ", not 24,31-180,74";
        return shown.AllOf(box, kLogo, "the released logo");
    }));
    CHILD_CHECK(LogLines(name) == 1);
    dlg.DestroyWindow();
    return 0;
}

TEST(DpiImagesWindow, AVariantHeldWhileTheShellStartsIsDrawnAtTheRepaintAfterItsRelease) {
    EXPECT_EQ(0, RunWithLogoVariant("", "1.2", 156, 43, "dpi_held_variant"));
}

namespace {

// Fails the first DIB section of 136 x 34 (the close button's variant made a bitmap) as
// the system does without memory or beyond its quota, then makes every one asked.
int g_refusedSections = 0;
HBITMAP WINAPI RefuseOnce(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD offset) {
    if (g_refusedSections == 0 && info->bmiHeader.biWidth == 136 && info->bmiHeader.biHeight == 34) {
        ++g_refusedSections;
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    return CreateDIBSection(dc, info, usage, bits, section, offset);
}

}  // namespace

// At 1.2: the close button's bitmap refused once by the system: the button blank at the
// first paint, one log line, the variant drawn at the next repaint and after.
QV_CHILD(dpi_bitmap_refused_once) {
    CHILD_CHECK(ShellTestFolder::UseChildProgramResources());
    CHILD_CHECK(DpiAwarenessMgr::Instance().GetScale() == 1.2f);
    CZyBitmap::SetSectionMaker(RefuseOnce);
    MainDlg dlg;
    HWND hwnd = ShowMainWindow(dlg);
    CHILD_CHECK(hwnd);
    const RECT close = dlg.FindChildByCmdID(20000000)->Rect();
    std::unique_ptr<Pixels> first = Shown(hwnd);
    CHILD_CHECK(g_refusedSections == 1);
    for (DWORD state : kButtonStates) CHILD_EMPTY(first->BoxOf(state).right == 0 ? "" : "drawn without its bitmap");
    const char kLine[] = "png resource 3007 not drawn for now: no bitmap of its 136 x 34 pixels at 1";
    CHILD_CHECK(LogLines(kLine) == 1);
    for (int repaint = 0; repaint < 2; ++repaint) {
        MinimiseAndRestore(hwnd);
        CHILD_EMPTY(ShownSays(hwnd, [&](const Pixels& shown) {
            return shown.AllOf(close, kButtonStates[0], "the close button at repaint " + std::to_string(repaint));
        }));
    }
    CHILD_CHECK(LogLines(kLine) == 1 && LogLines("png resource 3007") == 1);
    CZyBitmap::SetSectionMaker(nullptr);
    dlg.DestroyWindow();
    return 0;
}

TEST(DpiImagesWindow, ABitmapRefusedOnceIsMadeAtTheNextRepaint) {
    DpiShellFolder folder(120, "");
    folder.Variant("1.2", kButtons[0].image, ImageBytes::StripePng(136, 34, kButtonStates));
    ASSERT_TRUE(folder.ok);
    EXPECT_EQ(0, folder.shell.Run("dpi_bitmap_refused_once"));
}
