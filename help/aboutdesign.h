// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The help window's design: its properties, its controls in drawing order,
// its colours, texts and links.
//
// Its constants are not inline: with internal linkage the address of each
// text is a constant while compiling, as the joined texts and the designs
// that point to them need (GCC takes an inline variable's address for a
// constant only when the sanitizers are off).
#pragma once

#include "fixedtext.h"
#include "personal.h"

#include "toolkit/colour.h"
#include "toolkit/designlist.h"
#include "toolkit/frame.h"
#include "toolkit/label.h"
#include "toolkit/picturebox.h"
#include "toolkit/pointer.h"
#include "toolkit/text.h"
#include "toolkit/textbox.h"
#include "toolkit/window.h"

#include <array>
#include <cstdint>

namespace help {

constexpr tk::Colour Blue { 0xFF0000 };
constexpr tk::Colour Black { 0x000000 };

namespace text {
constexpr tk::StringView Label1 =
        u"Данная программа написана специально для начального обучения.  Как известно, "
        u"довольно трудно привыкнуть к управлению мышки. Особенно, к необходимости точности "
        u"перемещения указателя мышки по \"главному меню\" Window.\r\n";
constexpr tk::StringView Label2 =
        u"Эта программа приучит к аккуратному и точному перемещению указателя мышки по экрану.";
constexpr tk::StringView Label5 = u"Отзывы и свои предложения присылайте на\r\n"
                                      u"Другие мои программы Вы найдёте на\r\n"
                                      u"Режим On-Line тоже приветствуется на ICQ";
constexpr tk::StringView Label6 = u"Другие мои программы";

constexpr tk::StringView Label6ToolTip = u" Показать список программ ";
constexpr tk::StringView Label9ToolTip = u" Только без мата !!! ";
constexpr tk::StringView Label10ToolTip =
        u" Бесплатные программы для учащихся, учителей, программистов и Web-дизайнеров ";
constexpr auto Label4ToolTip =
        join(u" Добавить ", personal::AuthorNameGenitive, u" в свой список ICQ контактов ");
constexpr auto Picture2ToolTip =
        join(u"  Добавить ", personal::AuthorNameGenitive, u" в свой список ICQ контактов ");
} // namespace text

// The links the link labels hand to the browser: fixed texts, not captions.
namespace link {
constexpr auto Mail = join(u"mailto:", personal::Email);
constexpr auto WebSite = join(u"http://", personal::WebHost);
constexpr auto Messenger = join(u"http://", personal::MessengerHost,
                                       u"/whitepages/cmd.php?uin=", personal::MessengerNumber,
                                       u"&action=add");
//! Navigate's flags: open the link in a new browser window.
constexpr std::int16_t NewWindow = 1;
} // namespace link

constexpr int BlinkInterval = 200;        // ms
constexpr int EnlargedOuterHeight = 5280; // twips, title bar and borders included

constexpr tk::Pointer LinkPointer { .picture = u"pointers/link.xpm", .hotX = 12,
                                           .hotY = 1 };
constexpr tk::Pointer PicturePointer { .picture = u"pointers/picture.xpm", .hotX = 6,
                                              .hotY = 0 };

constexpr tk::WindowDesign WindowDesign {
    .caption = personal::AuthorName,
    .client = { 0, 0, 6825, 2625 },
    .twipsPerScaleUnit = tk::TwipsPerTwip,
    .border = tk::WindowDesign::Border::FixedDialog,
    .placement = tk::WindowDesign::Placement::CentreScreen,
    .minButton = false,
    .maxButton = false,
    .showInTaskbar = false,
    .movable = true,
    .icon = u"icons/about.xpm",
};

// The design-time lists, topmost first: the window's, and the frame's of
// the controls it holds. Within one container a control listed earlier lies
// above one listed later. The link labels lie above Label5, whose lines
// they follow: its transparent text would otherwise take the clicks on
// their first letters.
enum class Kind { Timer1, Text1, Frame1, Label6, Label5, Label9, Label10, Label4, Picture2,
                  Label2, Label1 };

constexpr std::array<tk::ListEntry<Kind>, 6> DrawingList = { {
        { Kind::Timer1 },
        { Kind::Text1 },
        { Kind::Frame1 },
        { Kind::Picture2 },
        { Kind::Label2 },
        { Kind::Label1 },
} };

constexpr std::array<tk::ListEntry<Kind>, 5> Frame1List = { {
        { Kind::Label9 },
        { Kind::Label10 },
        { Kind::Label4 },
        { Kind::Label6 },
        { Kind::Label5 },
} };

constexpr tk::TextBoxDesign Text1Design {
    .rect = { 150, 2655, 6555, 2115 },
    .textResource = u"texts/programs.txt",
    .scrollBars = tk::ScrollBars::Vertical,
    .locked = true,
};

constexpr tk::FrameDesign Frame1Design { .rect = { 2025, 1560, 4680, 900 } };

// In Frame1. Label5's three lines begin at 195, 390 and 585 twips; Label6
// covers the first words of the second line, and each link label follows
// the end of its line. The help window places these four where Label5
// actually draws its lines, in the font there is (About::overLabel5).

constexpr tk::LabelDesign Label6Design {
    .rect = { 90, 390, 1890, 225 },
    .caption = text::Label6,
    .fore = Blue,
    .backStyle = tk::BackStyle::Transparent,
    .toolTip = text::Label6ToolTip,
    .pointer = LinkPointer,
};

constexpr tk::LabelDesign Label5Design {
    .rect = { 90, 195, 3495, 600 },
    .caption = text::Label5,
    .backStyle = tk::BackStyle::Transparent,
};

constexpr tk::LabelDesign Label9Design {
    .rect = { 3540, 195, 1095, 225 },
    .caption = personal::Email,
    .fore = Blue,
    .toolTip = text::Label9ToolTip,
    .pointer = LinkPointer,
};

constexpr tk::LabelDesign Label10Design {
    .rect = { 3120, 390, 1500, 225 },
    .caption = personal::WebHost,
    .fore = Blue,
    .toolTip = text::Label10ToolTip,
    .pointer = LinkPointer,
};

constexpr tk::LabelDesign Label4Design {
    .rect = { 3480, 585, 900, 210 },
    .caption = personal::MessengerNumber,
    .fore = Blue,
    .toolTip = text::Label4ToolTip,
    .pointer = LinkPointer,
};

// In the window again.
constexpr tk::PictureBoxDesign Picture2Design {
    .rect = { 120, 90, 1815, 2400 },
    .picture = u"pictures/portrait.jpg",
    .pointer = PicturePointer,
    .toolTip = text::Picture2ToolTip,
};

constexpr tk::LabelDesign Label2Design {
    .rect = { 2190, 1140, 3975, 465 },
    .caption = text::Label2,
};

constexpr tk::LabelDesign Label1Design {
    .rect = { 2190, 120, 4395, 975 },
    .caption = text::Label1,
};

} // namespace help
