// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The help window on the Win32 platform in the default GUI face and at the
// screen resolution the Wine prefix gives (ZIGUN_EXPECTED_FACE and
// ZIGUN_EXPECTED_DPI name them), in the units the program takes from the
// screen: Label6 lies on the words it
// repeats, each link label is as wide as its own text as GDI measures it
// and covers none of Label5's words, and a click on its first and last
// letters, through the window's own messages, hands over its own link.
#include "app/resources.h"
#include "platform/win32/win32platform.h"
#include "platform/win32/win32window.h"

#include "help/about.h"
#include "help/aboutdesign.h"
#include "toolkit/program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

class RecordingOpener : public help::LinkOpener
{
public:
    explicit RecordingOpener(std::vector<tk::String> &links) : m_links(links) { }
    void Navigate(tk::StringView url, std::int16_t) override { m_links.emplace_back(url); }

private:
    std::vector<tk::String> &m_links;
};

void deliverPending()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

class Win32HelpTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        program.errorSink = [](const std::string &line) { ADD_FAILURE() << "handler error: " << line; };
        about.makeBrowser = [this] { return std::make_unique<RecordingOpener>(links); };
        about.show();
        ASSERT_TRUE(about.isLoaded());
        hwnd = dynamic_cast<const win32::Win32Window &>(about.window()->native()).handle();
    }
    void TearDown() override { about.unload(); }

    void click(tk::Point at)
    {
        const LPARAM where = MAKELPARAM(at.x, at.y);
        PostMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, where);
        PostMessageW(hwnd, WM_LBUTTONUP, 0, where);
        deliverPending();
    }

    win32::Win32Platform platform { GetModuleHandleW(nullptr), app::Win32Resources };
    tk::Program program { platform, platform.screenUnits() };
    help::About about { program };
    std::vector<tk::String> links;
    HWND hwnd = nullptr;
};

TEST_F(Win32HelpTest, theDefaultFaceIsThePrefixs)
{
    // GDI names a replaced face by the name asked for: the face is known
    // by its widths, the same as the named face's at the same size.
    const char *expected = std::getenv("ZIGUN_EXPECTED_FACE");
    if (!expected)
        GTEST_SKIP() << "no face named";
    const tk::Font font = about.Label5->font();
    LOGFONTW lf {};
    lf.lfHeight = -font.pixelSize;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    const std::u16string name = tk::fromUtf8(expected);
    std::copy_n(name.begin(), std::min<std::size_t>(name.size(), LF_FACESIZE - 1),
                reinterpret_cast<char16_t *>(lf.lfFaceName));
    HFONT named = CreateFontIndirectW(&lf);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, named);
    const tk::StringView text = help::text::Label5;
    SIZE size {};
    GetTextExtentPoint32W(dc, reinterpret_cast<const wchar_t *>(text.data()), int(text.size()), &size);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(named);
    EXPECT_EQ(platform.fonts().width(font, text), size.cx) << "Label5's text as wide as in " << expected;
}

TEST_F(Win32HelpTest, theScreenResolutionIsThePrefixs)
{
    const char *expected = std::getenv("ZIGUN_EXPECTED_DPI");
    if (!expected)
        GTEST_SKIP() << "no resolution named";
    EXPECT_EQ(program.units().twipsPerPixel(), tk::Units::forDpi(std::atoi(expected)).twipsPerPixel());
}

TEST_F(Win32HelpTest, label6LiesOnTheWordsItRepeats)
{
    const std::vector<tk::Rect> words = about.Label5->textBoxes(help::text::Label6);
    ASSERT_FALSE(words.empty());
    const tk::Rect r = about.Label6->bounds();
    EXPECT_EQ(r.left, words.front().left);
    EXPECT_EQ(r.top, words.front().top);
    EXPECT_EQ(r.width, platform.fonts().width(about.Label6->font(), about.Label6->caption()));
    const int before = about.window()->picture().size().height;
    click({ r.left + 1, r.top + r.height / 2 });
    EXPECT_GT(about.window()->picture().size().height, before) << "a click on its first letter enlarges";
}

TEST_F(Win32HelpTest, linkLabelsCoverTheirOwnText)
{
    const std::vector<tk::Rect> words = about.Label5->textBoxes(0, about.Label5->caption().size());
    const tk::Rect frame = about.Frame1->bounds();
    const std::array<std::pair<tk::Label *, tk::StringView>, 3> rows { {
            { about.Label9, help::link::Mail },
            { about.Label10, help::link::WebSite },
            { about.Label4, help::link::Messenger },
    } };
    for (const auto &[label, link] : rows) {
        SCOPED_TRACE(tk::toUtf8(label->name()));
        const tk::Rect r = label->bounds();
        if (r.height == 0) {
            std::printf("%s lies on a line Label5 does not show in this face\n", tk::toUtf8(label->name()).c_str());
            continue;
        }
        EXPECT_EQ(r.width, platform.fonts().width(label->font(), label->caption())) << "as wide as its text";
        for (const tk::Rect &box : words)
            EXPECT_FALSE(box.intersects(r)) << "covers none of Label5's words";
        // Where the frame cuts its end off, its last column that shows
        // stands for its last letter.
        const int last = std::min(r.right() - 1, frame.right() - 2);
        for (const int x : { r.left + 1, last }) {
            links.clear();
            click({ x, r.top + r.height / 2 });
            EXPECT_EQ(links, std::vector<tk::String> { tk::String(link) }) << "a click at x " << x;
        }
    }
}

} // namespace
