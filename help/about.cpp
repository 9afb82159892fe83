// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The help window: its controls from the design, and its event handlers.
#include "about.h"

#include "aboutdesign.h"

#include "toolkit/platform.h"
#include "toolkit/error.h"
#include "toolkit/program.h"

namespace help {

namespace {

// The design counts on lines of 195 twips. Where the default font's lines
// are of another height, a label that sits on Label5's line number \a line
// moves with that line and keeps its top and bottom where they are against
// it, so that it neither slips off its words nor covers the next line.
tk::LabelDesign onLabel5Line(tk::LabelDesign label, int line, int lineTwips)
{
    label.rect.top = Label5Design.rect.top + line * lineTwips;
    label.rect.height += lineTwips - DesignLineTwips;
    return label;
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
    // Label5's lines, in twips, as the default font draws them here.
    const tk::Units units = window.units();
    const int line = program().platform().fonts().lineHeight(tk::defaultFont(units))
            * units.twipsPerPixel();
    for (auto it = DrawingList.rbegin(); it != DrawingList.rend(); ++it)
        create(window, it->kind, line);
}

void About::create(tk::Window &window, Kind kind, int line)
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
            create(window, it->kind, line);
        break;
    case Kind::Label6:
        Label6 = &window.addLabel(u"Label6", onLabel5Line(Label6Design, 1, line), Frame1);
        Label6->click = [this] { Label6_Click(); };
        break;
    case Kind::Label5:
        Label5 = &window.addLabel(u"Label5", Label5Design, Frame1);
        break;
    case Kind::Label9:
        Label9 = &window.addLabel(u"Label9", onLabel5Line(Label9Design, 0, line), Frame1);
        Label9->click = [this] { Label9_Click(); };
        break;
    case Kind::Label10:
        Label10 = &window.addLabel(u"Label10", onLabel5Line(Label10Design, 1, line), Frame1);
        Label10->click = [this] { Label10_Click(); };
        break;
    case Kind::Label4:
        Label4 = &window.addLabel(u"Label4", onLabel5Line(Label4Design, 2, line), Frame1);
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
