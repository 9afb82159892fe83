// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The Win32 platform on its own, under Wine: the system colours, the fonts
// as the designs name them, the resources, the two windows' frames and
// places, the picture shown through WM_PAINT, timers and posted tasks, the
// modal message box, the text box, a link nothing opens, and the windows
// that never show refusing to be closed from outside.
#include "app/resources.h"
#include "platform/win32/win32platform.h"
#include "platform/win32/win32textbox.h"
#include "platform/win32/win32window.h"

#include "game/form1.h"
#include "game/form1design.h"
#include "help/aboutdesign.h"
#include "toolkit/program.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace {

using win32::Win32Window;

// Stands in for a window's owner: it only counts render calls, so a test can see that WM_PAINT
// reached the events before the platform painted. Every other event is ignored.
class CountingEvents : public tk::WindowEvents
{
public:
    // Shared by every window the fixture opens, so it counts renders from all of them together.
    int renders = 0;
    void render() override { ++renders; }
    void pointerMoved(tk::Point, tk::PointerState) override { }
    void pointerPressed(tk::Point) override { }
    void pointerDoubleClicked(tk::Point) override { }
    void pointerReleased(tk::Point) override { }
    // Answers yes to any close request, so a window that stays open cannot be blamed on these
    // events.
    bool closeRequested() override { return true; }
    tk::ToolTip toolTipAt(tk::Point) override { return {}; }
};

// Delivers the messages waiting now.
void deliverPending()
{
    MSG msg;
    // PeekMessageW with a null window and PM_REMOVE takes any message for this thread and never
    // blocks. Messages posted while one is being dispatched are picked up in the same loop, which
    // ends only when the queue is empty.
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // Turns key messages into WM_CHAR before dispatch, as a normal message loop does.
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// Delivers messages until \a done() holds. The ten seconds only keep a
// broken platform from hanging the test; no result depends on the time.
bool deliverUntil(const std::function<bool()> &done)
{
    // The deadline is measured in milliseconds, so ten seconds after the start.
    const ULONGLONG end = GetTickCount64() + 10000;
    while (!done()) {
        if (GetTickCount64() > end)
            return false;
        deliverPending();
        // With no handles this only waits up to 20 ms or until input arrives, so the loop does not
        // spin the processor between checks.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
    return true;
}

std::wstring windowText(HWND hwnd)
{
    // One more than the length, for the terminating zero that GetWindowTextW writes.
    std::wstring text(std::size_t(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    // Shrinks to the count GetWindowTextW actually copied, dropping the terminator; an empty title
    // gives an empty string.
    text.resize(std::size_t(GetWindowTextW(hwnd, text.data(), int(text.size()))));
    return text;
}

std::wstring className(HWND hwnd)
{
    // Longer names are cut to 63 characters, which is enough for the classes compared here, such
    // as "#32770", "Static", "Button" and "Edit".
    wchar_t name[64] = {};
    GetClassNameW(hwnd, name, 64);
    return name;
}

// The class names here are ASCII.
std::string asciiClassName(HWND hwnd)
{
    const std::wstring name = className(hwnd);
    // Narrows each wide character to a char, which keeps the text only because the names are
    // ASCII.
    return std::string(name.begin(), name.end());
}

// EnumChildWindows' and EnumThreadWindows' callback: adds each window to
// the list of HWNDs in \a list.
BOOL CALLBACK collect(HWND hwnd, LPARAM list)
{
    // The LPARAM carries the address of the caller's vector; returning TRUE lets the enumeration
    // go on.
    reinterpret_cast<std::vector<HWND> *>(list)->push_back(hwnd);
    return TRUE;
}

std::vector<HWND> children(HWND parent)
{
    std::vector<HWND> out;
    // EnumChildWindows also visits the children's children, so the list holds every descendant.
    EnumChildWindows(parent, collect, LPARAM(&out));
    return out;
}

std::vector<HWND> threadWindows()
{
    std::vector<HWND> out;
    // Only this thread's top-level windows, which includes hidden ones such as tooltips and the
    // platform's owner window.
    EnumThreadWindows(GetCurrentThreadId(), collect, LPARAM(&out));
    return out;
}

RECT frameOf(HWND hwnd)
{
    RECT r {};
    // The outer frame in screen coordinates, including the caption and borders.
    GetWindowRect(hwnd, &r);
    return r;
}

RECT clientOnScreen(HWND hwnd)
{
    RECT r {};
    GetClientRect(hwnd, &r);
    // Treats the RECT as two POINTs and maps both corners from client to screen coordinates, so
    // the result can be compared with the frame's corners.
    MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT *>(&r), 2);
    return r;
}

RECT workArea()
{
    RECT work {};
    // The screen minus the taskbar, the area a window should be kept inside.
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

// Opens native windows through the platform and keeps them until the test ends. All of them share
// the fixture's units and the counting events.
class Win32PlatformTest : public ::testing::Test
{
protected:
    Win32Window &open(const tk::WindowDesign &design)
    {
        // The window is made straight from a design, with no program or form around it.
        m_windows.push_back(platform.createWindow(design, units, events));
        auto *window = dynamic_cast<Win32Window *>(m_windows.back().get());
        EXPECT_NE(window, nullptr);
        EXPECT_NE(window->handle(), nullptr) << "the window was made";
        return *window;
    }

    // Gets the platform resources through the module's own handle and the application's resource
    // table.
    win32::Win32Platform platform { GetModuleHandleW(nullptr), app::Win32Resources };
    // The fixed units that the font rows and sizes below are worked out in.
    tk::Units units { 15 };
    CountingEvents events;

private:
    // Declared last, so it is destroyed first: the windows go before the events, units and
    // platform that they were made with.
    std::vector<std::unique_ptr<tk::NativeWindow>> m_windows;
};

// One row for each system colour: the toolkit's name for it, GetSysColor's index for it, and a
// label for failure messages.
struct SystemColourRow
{
    tk::Colour::System which;
    int index;
    const char *name;
};

constexpr std::array<SystemColourRow, 8> SystemColours { {
        { tk::Colour::System::WindowBackground, COLOR_WINDOW, "window" },
        { tk::Colour::System::WindowText, COLOR_WINDOWTEXT, "window text" },
        { tk::Colour::System::ButtonFace, COLOR_BTNFACE, "button face" },
        { tk::Colour::System::ButtonShadow, COLOR_BTNSHADOW, "button shadow" },
        { tk::Colour::System::ButtonText, COLOR_BTNTEXT, "button text" },
        { tk::Colour::System::ButtonHighlight, COLOR_BTNHIGHLIGHT, "button highlight" },
        { tk::Colour::System::DarkShadow, COLOR_3DDKSHADOW, "dark shadow" },
        { tk::Colour::System::ButtonLight, COLOR_3DLIGHT, "3D light" },
} };

TEST_F(Win32PlatformTest, systemColoursAreTheUsersScheme)
{
    for (const SystemColourRow &row : SystemColours) {
        const COLORREF c = GetSysColor(row.index);
        // COLORREF keeps red in the low byte (0x00BBGGRR). Here it is rebuilt as opaque
        // 0xFFRRGGBB; for example, pure red 0x000000FF becomes 0xFFFF0000.
        const tk::Rgb32 expected = 0xff000000u | tk::Rgb32(GetRValue(c)) << 16
                | tk::Rgb32(GetGValue(c)) << 8 | GetBValue(c);
        EXPECT_EQ(platform.systemColour(row.which), expected) << row.name;
    }
}

TEST_F(Win32PlatformTest, screenUnitsFollowTheScreensResolution)
{
    HDC screen = GetDC(nullptr);
    // The vertical pixels per inch that GDI reports for the screen.
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(platform.screenUnits(), tk::Units::forDpi(dpi)) << dpi << " dpi";
}

struct FontRow
{
    const char *name;
    tk::Font font;
    const wchar_t *face; // null: the default GUI font's
    int height;          // lfHeight: minus the em square's pixels
    BYTE family;         // the kind of face, so that a missing one falls back to its like
};

TEST_F(Win32PlatformTest, fontsAreMadeAsTheDesignsNameThem)
{
    LOGFONTW gui {};
    // The stock GUI font's face is the one expected for rows whose face is null.
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof gui, &gui);
    // The heights are consistent with 96 pixels to the inch: 18 points × 96 / 72 = 24, 12 points
    // give 16, and 8 points give 10.67, rounded to 11.
    const std::array<FontRow, 6> rows { {
            { "start label, 18 points", tk::fontFor(game::LabelFont, 18, units), L"Times New Roman", -24,
              FF_ROMAN },
            { "start label, 12 points", tk::fontFor(game::LabelFont, 12, units), L"Times New Roman", -16,
              FF_ROMAN },
            { "default, 8 points", tk::defaultFont(units), nullptr, -11, FF_SWISS },
            { "Arial", { .family = u"Arial", .pixelSize = 13 }, L"Arial", -13, FF_SWISS },
            { "MS Sans Serif", { .family = u"MS Sans Serif", .pixelSize = 11 }, L"MS Sans Serif", -11,
              FF_SWISS },
            { "Courier New", { .family = u"Courier New", .pixelSize = 13 }, L"Courier New", -13, FF_MODERN },
    } };
    for (const FontRow &row : rows) {
        LOGFONTW lf {};
        // GetObjectW returns the number of bytes it filled in; a full LOGFONTW shows that the
        // handle is a font.
        ASSERT_EQ(GetObjectW(platform.win32Fonts().handle(row.font), sizeof lf, &lf), int(sizeof lf))
                << row.name;
        EXPECT_STREQ(lf.lfFaceName, row.face ? row.face : gui.lfFaceName) << row.name;
        EXPECT_EQ(lf.lfHeight, row.height) << row.name;
        EXPECT_EQ(lf.lfWeight, row.font.weight) << row.name;
        EXPECT_EQ(bool(lf.lfItalic), row.font.italic) << row.name;
        EXPECT_EQ(lf.lfCharSet, row.font.charset) << row.name;
        // The upper four bits of lfPitchAndFamily hold the family, and the lower bits hold the
        // pitch.
        EXPECT_EQ(lf.lfPitchAndFamily & 0xf0, row.family) << row.name;
    }
    EXPECT_EQ(game::LabelFont.charset, 204) << "the game's labels ask for Cyrillic letters";
}

TEST_F(Win32PlatformTest, measuresAsGdiDrawsAndBreaksLinesAlike)
{
    const tk::Font font = tk::fontFor(game::LabelFont, 18, units);
    // Cyrillic text, so the check also covers letters outside Latin.
    const std::u16string text = u"Старт игры";
    // A memory DC compatible with the screen measures text without any window.
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, platform.win32Fonts().handle(font));
    SIZE size {};
    GetTextExtentPoint32W(dc, reinterpret_cast<const wchar_t *>(text.data()), int(text.size()), &size);
    TEXTMETRICW tm {};
    GetTextMetricsW(dc, &tm);
    SelectObject(dc, old);
    DeleteDC(dc);

    tk::Fonts &fonts = platform.fonts();
    EXPECT_EQ(fonts.width(font, text), size.cx);
    // The advance used for placing text must equal GDI's whole-pixel width, or a line could break
    // in a different place from where it is drawn.
    EXPECT_EQ(fonts.advance(font, text), double(size.cx)) << "the breaking and the placing agree";
    // tmHeight is the ascent plus the descent of the selected font.
    EXPECT_EQ(fonts.lineHeight(font), tm.tmHeight);
    EXPECT_EQ(fonts.width(font, u""), 0);
}

// This test's Wine prefix has no faces in the place of Times New Roman:
// the font mapper must pick a serif face all the same, and the start
// caption must still fit on one line.
TEST_F(Win32PlatformTest, startCaptionIsSerifOnOneLine)
{
    HDC dc = CreateCompatibleDC(nullptr);
    // Selects the same font the start label asks for, so the metrics describe the face the mapper
    // picked for it.
    HGDIOBJ old = SelectObject(dc, platform.win32Fonts().handle(tk::fontFor(game::LabelFont, 18, units)));
    TEXTMETRICW tm {};
    GetTextMetricsW(dc, &tm);
    wchar_t face[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, face);
    SelectObject(dc, old);
    DeleteDC(dc);
    // Checks the family of the face actually chosen, whatever it is called.
    EXPECT_EQ(tm.tmPitchAndFamily & 0xf0, FF_ROMAN) << "a serif face: GDI chose " << tk::toUtf8(
            std::u16string(reinterpret_cast<const char16_t *>(face)));

    // A whole program and form on the fixture's platform, shown so that the label lays out its
    // caption.
    tk::Program program(platform, units);
    game::Form1 form1(program);
    form1.show();
    ASSERT_TRUE(form1.isLoaded());
    // Where the blanks that indent it would push it past the edge, the
    // label drops them rather than break the words.
    const std::vector<tk::String> lines = form1.label1().lines();
    ASSERT_EQ(lines.size(), 1u) << "on one line";
    // Checks the end rather than the whole line, because the indenting blanks may still be there.
    EXPECT_TRUE(lines.front().ends_with(u"Старт игры"));
    form1.unload();
}

TEST_F(Win32PlatformTest, drawsTextOpaqueAndOnlyInsideTheClip)
{
    constexpr tk::Rgb32 White = 0xffffffffu, Black = 0xff000000u;
    tk::Picture picture({ 120, 50 });
    picture.fill(picture.rect(), White);
    // The drawing origin 12, 4 lies above the clip's top, which is at 5, so a glyph's top row
    // falls outside the clip and tests the clipping too.
    const tk::Rect clip { 10, 5, 70, 30 };
    platform.fonts().draw(picture, clip, { 12, 4 }, tk::fontFor(game::LabelFont, 18, units),
                          u"Старт игры", Black);
    int inside = 0, black = 0;
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < 120; ++x) {
            const tk::Rgb32 p = picture.pixel({ x, y });
            // Every pixel, drawn or not, must keep its alpha at 0xFF.
            ASSERT_EQ(p >> 24, 0xffu) << "pixel " << x << "," << y << " is opaque";
            if (!clip.contains({ x, y }))
                ASSERT_EQ(p, White) << "pixel " << x << "," << y << " outside the clip is untouched";
            else if (p != White)
                ++inside;
            // Black is counted everywhere, but the assertion above keeps every pixel outside the
            // clip white, so any black lies inside it.
            black += p == Black;
        }
    }
    // More than 50 changed pixels inside the clip show that glyphs were drawn, not a stray dot.
    EXPECT_GT(inside, 50) << "the letters are drawn";
    EXPECT_GT(black, 0) << "in the text's colour";
}

TEST_F(Win32PlatformTest, resourcesAreTheAssets)
{
    // ZIGUN_ASSETS comes from the build and names the assets directory, read here straight from
    // disk for comparison.
    std::ifstream file(ZIGUN_ASSETS "/texts/programs.txt", std::ios::binary);
    ASSERT_TRUE(file) << "the programs text beside the test";
    const std::string expected((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const auto text = platform.loadText(u"texts/programs.txt");
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, expected) << "the programs text, byte for byte";
    // A missing resource gives an empty optional, not an empty text.
    EXPECT_FALSE(platform.loadText(u"texts/none.txt").has_value());

    const auto picture = platform.loadPicture(u"pictures/portrait.jpg");
    ASSERT_TRUE(picture.has_value()) << "WIC decodes the JPEG";
    EXPECT_EQ(picture->size, (tk::Size { 120, 156 }));
    ASSERT_EQ(picture->pixels.size(), std::size_t(120 * 156));
    std::size_t opaque = 0, other = 0;
    for (tk::Rgb32 p : picture->pixels) {
        opaque += (p >> 24) == 0xffu;
        // Counts the pixels that differ from the first one.
        other += p != picture->pixels.front();
    }
    EXPECT_EQ(opaque, picture->pixels.size()) << "every pixel opaque";
    // If more than half differ, the decode produced an image and not a fill.
    EXPECT_GT(other, picture->pixels.size() / 2) << "a picture, not one colour";
    EXPECT_FALSE(platform.loadPicture(u"pictures/none.jpg").has_value());
}

TEST_F(Win32PlatformTest, pointersHaveTheirHotspotsAndIconsAreThere)
{
    for (const tk::Pointer &pointer : { help::LinkPointer, help::PicturePointer }) {
        HCURSOR cursor = platform.cursor(pointer);
        // Getting the arrow back would mean the pointer's picture did not load.
        ASSERT_NE(cursor, LoadCursorW(nullptr, IDC_ARROW)) << tk::toUtf8(pointer.picture);
        ICONINFO info {};
        ASSERT_TRUE(GetIconInfo(cursor, &info)) << tk::toUtf8(pointer.picture);
        EXPECT_EQ(int(info.xHotspot), pointer.hotX) << tk::toUtf8(pointer.picture);
        EXPECT_EQ(int(info.yHotspot), pointer.hotY) << tk::toUtf8(pointer.picture);
        BITMAP bitmap {};
        // A monochrome cursor has no colour bitmap, so its mask gives the width; the mask is twice
        // as tall but just as wide.
        GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
        EXPECT_EQ(bitmap.bmWidth, 32) << tk::toUtf8(pointer.picture);
        // GetIconInfo makes copies of both bitmaps, which the caller must delete.
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
    }
    // An empty pointer maps to the system arrow.
    EXPECT_EQ(platform.cursor({}), LoadCursorW(nullptr, IDC_ARROW)) << "the default pointer";

    EXPECT_NE(platform.icon(u"icons/mouse.xpm", 32), nullptr);
    EXPECT_NE(platform.icon(u"icons/about.xpm", 32), nullptr);
    EXPECT_NE(platform.icon(u"icons/about.xpm", 16), nullptr);
    // A missing icon gives a null handle, not a default.
    EXPECT_EQ(platform.icon(u"icons/none.xpm", 32), nullptr);
}

TEST_F(Win32PlatformTest, gameWindowIsFixedImmovableAndInTheTaskbar)
{
    Win32Window &window = open(game::WindowDesign);
    HWND hwnd = window.handle();
    EXPECT_EQ(windowText(hwnd), std::wstring(game::text::Caption.begin(), game::text::Caption.end()));
    const RECT client = clientOnScreen(hwnd);
    // The client area, not the frame, has the design's size.
    EXPECT_EQ(client.right - client.left, 648);
    EXPECT_EQ(client.bottom - client.top, 536);

    const LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_STYLE);
    EXPECT_TRUE(style & WS_CAPTION);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_TRUE(style & WS_MINIMIZEBOX);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX) << "no maximise box";
    EXPECT_FALSE(style & WS_THICKFRAME) << "no sizing border";
    // An unowned window without WS_EX_TOOLWINDOW gets a taskbar button.
    EXPECT_EQ(GetWindow(hwnd, GW_OWNER), nullptr) << "owned windows have no taskbar button";
    EXPECT_FALSE(GetWindowLongPtrW(hwnd, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    // GetMenuState returns -1 when the command is not in the menu at all.
    EXPECT_EQ(GetMenuState(GetSystemMenu(hwnd, FALSE), SC_MOVE, MF_BYCOMMAND), UINT(-1))
            << "the system menu has no Move";

    // The client area at the design's 3, 22 pixels, unless the frame would
    // leave the work area there.
    const RECT frame = frameOf(hwnd), work = workArea();
    EXPECT_GE(frame.left, work.left);
    EXPECT_GE(frame.top, work.top);
    EXPECT_TRUE(client.left == 3 || frame.left == work.left) << client.left;
    EXPECT_TRUE(client.top == 22 || frame.top == work.top) << client.top;

    window.show();
    // Tries to move the shown window by 100, 80 from outside, as another program might.
    SetWindowPos(hwnd, nullptr, frame.left + 100, frame.top + 80, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    deliverPending();
    const RECT after = frameOf(hwnd);
    EXPECT_EQ(after.left, frame.left) << "a move is refused";
    EXPECT_EQ(after.top, frame.top) << "a move is refused";
    // A handled WM_SYSCOMMAND returns zero; the frame's left edge must stay where it was.
    EXPECT_EQ(SendMessageW(hwnd, WM_SYSCOMMAND, SC_MOVE, 0), 0);
    EXPECT_EQ(frameOf(hwnd).left, frame.left);
}

TEST_F(Win32PlatformTest, helpWindowIsACentredDialogWithNoTaskbarEntry)
{
    Win32Window &window = open(help::WindowDesign);
    HWND hwnd = window.handle();
    const std::u16string_view author = help::personal::AuthorName;
    EXPECT_EQ(windowText(hwnd), std::wstring(author.begin(), author.end()));
    // Owned by the platform's hidden window rather than by the game window, which keeps it out of
    // the taskbar.
    EXPECT_EQ(GetWindow(hwnd, GW_OWNER), platform.hiddenOwner()) << "owned: no taskbar button";
    const LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_STYLE);
    EXPECT_TRUE(style & WS_SYSMENU) << "a close box";
    EXPECT_FALSE(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME));
    // WS_EX_DLGMODALFRAME gives the dialog's double border.
    EXPECT_TRUE(GetWindowLongPtrW(hwnd, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME);

    RECT client {};
    GetClientRect(hwnd, &client);
    EXPECT_EQ(client.right, 455);
    EXPECT_EQ(client.bottom, 175);
    const RECT frame = frameOf(hwnd), work = workArea();
    // Allows one pixel of difference: an odd number of spare pixels cannot be split evenly, for
    // example 1 spare pixel goes 0 to one side and 1 to the other.
    EXPECT_LE(std::abs((frame.left - work.left) - (work.right - frame.right)), 1) << "centred across";
    EXPECT_LE(std::abs((frame.top - work.top) - (work.bottom - frame.bottom)), 1) << "centred down";

    // frameHeight is the outer height minus the client height: the caption plus the top and bottom
    // borders.
    EXPECT_EQ(window.frameHeight(), (frame.bottom - frame.top) - client.bottom);
    window.setClientHeight(300);
    GetClientRect(hwnd, &client);
    EXPECT_EQ(client.bottom, 300);
    // Only the bottom edge moves when the client height changes.
    EXPECT_EQ(frameOf(hwnd).top, frame.top) << "it grows downwards";
    EXPECT_EQ(frameOf(hwnd).left, frame.left);
}

TEST_F(Win32PlatformTest, thePictureIsWhatThePaintingShows)
{
    Win32Window &window = open(game::WindowDesign);
    HWND hwnd = window.handle();
    // A picture the size of the game window's client area, which the window will paint from.
    tk::Picture picture = window.picture({ 648, 536 });
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.pixel({ 0, 0 }), 0xff000000u) << "a new picture is black";
    // The left half is red and the right half blue, with one green pixel at 100, 200 to check that
    // no scaling or offset blurs it.
    picture.fill({ 0, 0, 324, 536 }, game::TargetRed.toRgb32());
    picture.fill({ 324, 0, 324, 536 }, game::FieldBlue.toRgb32());
    picture.fill({ 100, 200, 1, 1 }, game::GoalGreen.toRgb32());
    // Marks the whole picture as changed before the window is shown.
    window.update(picture.rect());
    window.show();
    EXPECT_TRUE(window.isVisible());
    // A render counted and no update region left means WM_PAINT went through the events and then
    // validated the window.
    ASSERT_TRUE(deliverUntil([&] { return events.renders > 0 && !GetUpdateRect(hwnd, nullptr, FALSE); }))
            << "WM_PAINT asks the window to render, then paints";

    HDC dc = GetDC(hwnd);
    // These expectations take the game's target, field and goal colours to be pure red, blue and
    // green.
    EXPECT_EQ(GetPixel(dc, 10, 10), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, 100, 200), RGB(0, 255, 0)) << "one pixel, exactly";
    // The neighbour of the green pixel is red, so the green landed exactly one pixel wide.
    EXPECT_EQ(GetPixel(dc, 101, 200), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, 500, 300), RGB(0, 0, 255));
    ReleaseDC(hwnd, dc);
}

TEST_F(Win32PlatformTest, timersTickAndPostedTasksRunOnce)
{
    int ticks = 0;
    // Ticks every 20 ms, counted only while messages are delivered.
    auto timer = platform.startTimer(20, [&] { ++ticks; });
    EXPECT_TRUE(deliverUntil([&] { return ticks >= 3; })) << "the timer ticks";
    // Releasing the handle stops the timer; the count it reached is saved for the check at the
    // end.
    timer.reset();
    const int stopped = ticks;
    int runs = 0;
    platform.post([&] { ++runs; });
    EXPECT_TRUE(deliverUntil([&] { return runs > 0; }));
    platform.post([&] { ++runs; });
    // Posted after the second task, so exec() runs that task before it sees the quit.
    platform.post([&] { platform.quit(7); });
    EXPECT_EQ(platform.exec(), 7) << "exec() returns quit()'s status";
    // One run came from deliverUntil and the other from exec(); neither ran twice.
    EXPECT_EQ(runs, 2) << "each posted task runs once";
    EXPECT_EQ(ticks, stopped) << "a destroyed timer ticks no more";
}

TEST_F(Win32PlatformTest, windowsThatNeverShowRefuseToClose)
{
    Win32Window &game = open(game::WindowDesign);
    game.show();
    // The platform's hidden window and the game window's tooltip.
    std::vector<HWND> hidden { platform.hiddenOwner() };
    for (HWND hwnd : threadWindows()) {
        // The game window's tooltip is a tooltips-class window owned by the game window.
        if (className(hwnd) == TOOLTIPS_CLASSW && GetWindow(hwnd, GW_OWNER) == game.handle())
            hidden.push_back(hwnd);
    }
    ASSERT_EQ(hidden.size(), 2u) << "the game window has one tooltip";

    // As a tool that ends a program politely asks each of its windows, and
    // as Wine passes on a window manager's close request.
    std::vector<std::string> names;
    for (HWND hwnd : hidden) {
        names.push_back(asciiClassName(hwnd));
        // Each way of closing is tried on each hidden window: a posted WM_CLOSE, a system-menu
        // close, and a click on the close box through activation.
        PostMessageW(hwnd, WM_CLOSE, 0, 0);
        PostMessageW(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
        const LRESULT activation
                = SendMessageW(hwnd, WM_MOUSEACTIVATE, WPARAM(hwnd), MAKELPARAM(HTCLOSE, WM_NCLBUTTONDOWN));
        EXPECT_EQ(activation, MA_NOACTIVATE) << "made active from outside: " << names.back();
    }
    // Delivers the posted close messages, so any of them that would close a window has done so
    // before the check below.
    deliverPending();
    for (std::size_t i = 0; i < hidden.size(); ++i)
        EXPECT_TRUE(IsWindow(hidden[i])) << "closed from outside: " << names[i];

    // The message loop must still deliver timer ticks after the close attempts.
    int ticks = 0;
    auto timer = platform.startTimer(20, [&] { ++ticks; });
    EXPECT_TRUE(deliverUntil([&] { return ticks >= 2; })) << "timers tick";
    Win32Window &help = open(help::WindowDesign);
    EXPECT_EQ(GetWindow(help.handle(), GW_OWNER), platform.hiddenOwner()) << "the help window still has its owner";
}

// Looks at the message box from a timer's ticks while it is open, then
// presses its OK button.
struct BoxWatcher
{
    // The game window, whose enabled state shows whether the box is modal.
    HWND game = nullptr;
    HWND box = nullptr;
    int ticks = 0;
    // The tick when the box was first seen, or -1 until then.
    int ticksWhenFound = -1;
    bool gameEnabledMeanwhile = true;
    // Starts with a text that no message box title matches, so an empty title is shown to come
    // from the box.
    std::wstring title = L"(none)";
    std::vector<std::wstring> statics;
    std::vector<std::wstring> buttons;
    bool visibleIcon = false;

    void tick()
    {
        ++ticks;
        // Searches until a visible window of the dialog class #32770, the class message boxes use,
        // turns up on this thread.
        if (!box) {
            EnumThreadWindows(
                    GetCurrentThreadId(),
                    [](HWND hwnd, LPARAM self) {
                        auto &w = *reinterpret_cast<BoxWatcher *>(self);
                        if (className(hwnd) == L"#32770" && IsWindowVisible(hwnd))
                            w.box = hwnd;
                        return TRUE;
                    },
                    LPARAM(this));
            if (box)
                look();
        }
        // Waits three ticks after finding the box, which shows that timers keep running under its
        // modal loop, then presses OK.
        if (box && ticks >= ticksWhenFound + 3) {
            // Timers went on ticking while it was open; now close it.
            PostMessageW(box, WM_COMMAND, IDOK, 0);
        } else if (!box && ticks > 400) {
            // It never showed where it was looked for: let it go whatever it is.
            EnumThreadWindows(
                    GetCurrentThreadId(),
                    [](HWND hwnd, LPARAM) {
                        PostMessageW(hwnd, WM_COMMAND, IDOK, 0);
                        return TRUE;
                    },
                    0);
        }
    }

    void look()
    {
        ticksWhenFound = ticks;
        title = windowText(box);
        // A modal box disables its owner, so this is false while the box is up.
        gameEnabledMeanwhile = IsWindowEnabled(game);
        for (HWND child : children(box)) {
            const std::wstring kind = className(child);
            const LONG_PTR style = GetWindowLongPtrW(child, GWL_STYLE);
            // Icon statics only record whether a visible icon is set; other statics hold the text,
            // and only visible buttons count.
            if (kind == L"Static" && (style & SS_TYPEMASK) == SS_ICON)
                visibleIcon = visibleIcon
                        || (IsWindowVisible(child) && SendMessageW(child, STM_GETICON, 0, 0) != 0);
            else if (kind == L"Static")
                statics.push_back(windowText(child));
            else if (kind == L"Button" && IsWindowVisible(child))
                buttons.push_back(windowText(child));
        }
    }
};

TEST_F(Win32PlatformTest, messageBoxIsModalUntitledAndLetsTimersTick)
{
    Win32Window &window = open(game::WindowDesign);
    window.show();
    BoxWatcher watcher;
    watcher.game = window.handle();
    // The watcher runs from this timer, which ticks inside the message box's own loop while
    // messageBox blocks.
    auto timer = platform.startTimer(30, [&] { watcher.tick(); });

    const std::u16string prompt(game::text::WinMessage);
    // Returns only after the watcher has pressed OK.
    platform.messageBox(prompt, u"");

    ASSERT_NE(watcher.box, nullptr) << "a dialog showed";
    EXPECT_EQ(watcher.title, L"") << "its title is empty";
    EXPECT_NE(std::find(watcher.statics.begin(), watcher.statics.end(), win32::wide(prompt)),
              watcher.statics.end())
            << "it shows the prompt";
    EXPECT_EQ(watcher.buttons, std::vector<std::wstring> { L"OK" });
    EXPECT_FALSE(watcher.visibleIcon) << "no icon";
    EXPECT_FALSE(watcher.gameEnabledMeanwhile) << "no window takes input while it is open";
    EXPECT_GE(watcher.ticks, watcher.ticksWhenFound + 3) << "timers tick while it is open";
    EXPECT_TRUE(IsWindowEnabled(window.handle())) << "enabled again once it is closed";
}

TEST_F(Win32PlatformTest, textBoxIsAReadOnlyWrappingEditControl)
{
    Win32Window &window = open(help::WindowDesign);
    // Gives the text every kind of line break: LF, CR and CR LF.
    win32::Win32TextBox box(window.handle(), platform, help::Text1Design, { 10, 10, 200, 100 }, units,
                            u"one\ntwo\rthree\r\nfour");
    HWND edit = box.handle();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(className(edit), L"Edit");
    const LONG_PTR style = GetWindowLongPtrW(edit, GWL_STYLE);
    EXPECT_TRUE(style & ES_MULTILINE);
    EXPECT_TRUE(style & ES_READONLY);
    EXPECT_TRUE(style & WS_VSCROLL) << "a vertical scroll bar";
    EXPECT_FALSE(style & (WS_HSCROLL | ES_AUTOHSCROLL)) << "long lines wrap";
    // Each LF, CR or CR LF becomes one CR LF pair, the breaks a multiline edit control shows.
    EXPECT_EQ(box.text(), u"one\r\ntwo\r\nthree\r\nfour") << "every break a CR LF pair";
    EXPECT_EQ(HFONT(SendMessageW(edit, WM_GETFONT, 0, 0)),
              platform.win32Fonts().handle(tk::defaultFont(units)));

    // A typed character sent straight to the control; a read-only edit ignores it.
    SendMessageW(edit, WM_CHAR, L'x', 0);
    EXPECT_EQ(box.text(), u"one\r\ntwo\r\nthree\r\nfour") << "typing changes nothing";
    HDC dc = GetDC(edit);
    // A read-only edit asks its parent for colours with WM_CTLCOLORSTATIC; the parent must answer
    // with the window-colour brush.
    EXPECT_EQ(HBRUSH(SendMessageW(window.handle(), WM_CTLCOLORSTATIC, WPARAM(dc), LPARAM(edit))),
              GetSysColorBrush(COLOR_WINDOW))
            << "the window colours, not the dialog's";
    ReleaseDC(edit, dc);
    box.setText(u"five");
    EXPECT_EQ(box.text(), u"five");
}

TEST_F(Win32PlatformTest, aLinkNothingOpensIsRefusedWithoutADialog)
{
    // Opening a link with a scheme nothing handles gives false and shows no dialog.
    EXPECT_FALSE(platform.openLink(u"zigun-no-such-scheme:nothing"));
}

} // namespace
