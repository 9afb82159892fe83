// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The help window: its controls from the design, and its event handlers.
#include "about.h"

#include "aboutdesign.h"

#include "toolkit/platform.h"
#include "toolkit/error.h"
#include "toolkit/program.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace help {

namespace {

// The smallest rectangle that holds all of \a boxes.
tk::Rect united(const std::vector<tk::Rect> &boxes)
{
    if (boxes.empty())
        throw tk::Error(tk::Error::OperationFailed, "Label5 does not draw those words");
    tk::Rect all = boxes.front();
    for (const tk::Rect &box : boxes)
        all = all.united(box);
    return all;
}

} // namespace

About::About(tk::Program &program)
    : tk::Form(program, u"about"),
      makeBrowser([&platform = program.platform()] {
          return std::make_unique<DesktopLinkOpener>(platform);
      })
{
}

const tk::WindowDesign &About::design() const
{
    return WindowDesign;
}

void About::createControls(tk::Window &window)
{
    for (auto it = DrawingList.rbegin(); it != DrawingList.rend(); ++it)
        create(window, it->kind);
}

// The design places Label6 and the link labels for one font's widths. They
// go where Label5 draws its text in the font there is: Label6 on the words
// it repeats, each link label on the line where Label5's paragraph ends,
// one blank after its last word, as wide as its own caption. Label5 shows
// only the lines its rectangle holds; a label on a line it cuts is cut the
// same way, and one on a line it does not show is not shown.
tk::LabelDesign About::overLabel5(const tk::LabelDesign &design, tk::Rect box) const
{
    const tk::Rect label5 = Label5->bounds();
    box.height = std::max(0, std::min(box.bottom(), label5.bottom()) - box.top + 1);
    if (box.height == 0)
        box.width = 0;
    const tk::Rect frame = Frame1->bounds();
    const int twips = window()->units().twipsPerPixel();
    tk::LabelDesign placed = design;
    placed.rect = { (box.left - frame.left) * twips, (box.top - frame.top) * twips, box.width * twips,
                    box.height * twips };
    return placed;
}

tk::LabelDesign About::afterParagraph(const tk::LabelDesign &design, int paragraph) const
{
    const tk::StringView caption = Label5->caption();
    std::size_t start = 0;
    for (int k = 0; k < paragraph; ++k)
        start = caption.find(u"\r\n", start) + 2;
    const std::size_t end = std::min(caption.find(u"\r\n", start), caption.size());
    const std::vector<tk::Rect> boxes = Label5->textBoxes(start, end - start);
    if (boxes.empty())
        throw tk::Error(tk::Error::OperationFailed, "Label5 draws no such line");
    const tk::Rect last = boxes.back();

    tk::Fonts &fonts = program().platform().fonts();
    const tk::Font linkFont = tk::defaultFont(window()->units());
    const int left = last.left + last.width + int(std::lround(fonts.advance(Label5->font(), u" ")));
    const int width = int(std::ceil(fonts.advance(linkFont, design.caption)));
    return overLabel5(design, { left, last.top, width, fonts.lineHeight(linkFont) });
}

void About::create(tk::Window &window, Kind kind)
{
    switch (kind) {
    case Kind::Timer1:
        Timer1 = &window.addTimer(u"Timer1", BlinkInterval);
        Timer1->tick = [this] { Timer1_Timer(); };
        break;
    case Kind::Text1:
        Text1 = &window.addTextBox(u"Text1", Text1Design);
        break;
    case Kind::Frame1:
        Frame1 = &window.addFrame(u"Frame1", Frame1Design);
        for (auto it = Frame1List.rbegin(); it != Frame1List.rend(); ++it)
            create(window, it->kind);
        break;
    case Kind::Label6:
        Label6 = &window.addLabel(u"Label6", overLabel5(Label6Design, united(Label5->textBoxes(text::Label6))),
                                  Frame1);
        Label6->click = [this] { Label6_Click(); };
        break;
    case Kind::Label5:
        Label5 = &window.addLabel(u"Label5", Label5Design, Frame1);
        break;
    case Kind::Label9:
        Label9 = &window.addLabel(u"Label9", afterParagraph(Label9Design, 0), Frame1);
        Label9->click = [this] { Label9_Click(); };
        break;
    case Kind::Label10:
        Label10 = &window.addLabel(u"Label10", afterParagraph(Label10Design, 1), Frame1);
        Label10->click = [this] { Label10_Click(); };
        break;
    case Kind::Label4:
        Label4 = &window.addLabel(u"Label4", afterParagraph(Label4Design, 2), Frame1);
        Label4->click = [this] { Label4_Click(); };
        break;
    case Kind::Picture2:
        Picture2 = &window.addPictureBox(u"Picture2", Picture2Design);
        break;
    case Kind::Label2:
        Label2 = &window.addLabel(u"Label2", Label2Design);
        break;
    case Kind::Label1:
        Label1 = &window.addLabel(u"Label1", Label1Design);
        break;
    }
}

void About::controlsUnloaded()
{
    Timer1 = nullptr;
    Text1 = nullptr;
    Frame1 = nullptr;
    Label6 = Label5 = Label9 = Label10 = Label4 = nullptr;
    Picture2 = nullptr;
    Label2 = Label1 = nullptr;
}

void About::Timer1_Timer()
{
    if (Label6->foreColour() == Blue)
        Label6->setForeColour(Black);
    else
        Label6->setForeColour(Blue);
}

void About::Label6_Click()
{
    setOuterHeight(EnlargedOuterHeight);
}

void About::Label9_Click()
{
    navigate(link::Mail);
}

void About::Label10_Click()
{
    navigate(link::WebSite);
}

void About::Label4_Click()
{
    navigate(link::Messenger);
}

void About::navigate(tk::StringView link)
{
    if (!Browser)
        Browser = makeBrowser();
    if (!Browser)
        throw tk::Error(tk::Error::CannotCreateObject, "Cannot create the link opener");
    Browser->Navigate(link, link::NewWindow);
}

} // namespace help
