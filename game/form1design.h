// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The game window's design: its properties, its two labels, its colours and
// texts, and the order its controls are drawn in.
#pragma once

#include "toolkit/colour.h"
#include "toolkit/designlist.h"
#include "toolkit/label.h"
#include "toolkit/text.h"
#include "toolkit/window.h"

#include <array>

namespace game {

// Named colours for the window and its labels; ButtonFace and ButtonText come from the toolkit's
// system colours, not from fixed values.
inline constexpr tk::Colour FieldBlue { 0xFF0000 };
inline constexpr tk::Colour PaleYellow { 0xC0FFFF };
inline constexpr tk::Colour TargetRed { 0x0000FF };
inline constexpr tk::Colour GoalGreen { 0x00FF00 };
inline constexpr tk::Colour PalePink { 0xFFC0FF };
inline constexpr tk::Colour ButtonFace = tk::Colour::system(tk::Colour::System::ButtonFace);
inline constexpr tk::Colour ButtonText = tk::Colour::system(tk::Colour::System::ButtonText);

namespace text {
// WinMessage's doubled \r\n leaves a blank line, and the spaces before its second sentence indent
// it on its own line.
inline constexpr tk::StringView Caption = u" KVE Зигун   v.4.1";
inline constexpr tk::StringView Start = u"   Старт игры";
inline constexpr tk::StringView Instruction = u"Иди к красному кружку, не выходя на синее поле";
inline constexpr tk::StringView Help = u"Помощь";
inline constexpr tk::StringView Empty = u"";
inline constexpr tk::StringView WinMessage =
        u"Молодец, Вы прошли испытание\r\n\r\n               Позовите преподавателя";
} // namespace text

// Through LabelFont, Label1's font starts at StartFontPoints (18); RunFontPoints is a second,
// smaller size (12).
inline constexpr int StartFontPoints = 18;
inline constexpr int RunFontPoints = 12;
inline constexpr int TimerInterval = 500;

// The fixed single border, the absent maximize button and movable set to false keep the field at
// one size and one place; its scale unit is the point.
inline constexpr tk::WindowDesign WindowDesign {
    .caption = text::Caption,
    .back = FieldBlue,
    .client = { 45, 330, 9720, 8040 },
    .twipsPerScaleUnit = tk::TwipsPerPoint,
    .border = tk::WindowDesign::Border::FixedSingle,
    .placement = tk::WindowDesign::Placement::Design,
    .minButton = true,
    .maxButton = false,
    .showInTaskbar = true,
    .movable = false,
    .icon = u"icons/mouse.xpm",
};

inline constexpr tk::FontDesign LabelFont { .family = u"Times New Roman", .points = StartFontPoints,
                                            .weight = 700, .italic = true, .charset = 204 };

inline constexpr tk::LabelDesign Label1Design {
    .rect = { 5655, 2790, 2250, 840 },
    .caption = text::Start,
    .back = PalePink,
    .fore = ButtonText,
    .alignment = tk::Alignment::Centre,
    .font = LabelFont,
};

inline constexpr tk::LabelDesign Label5Design {
    .rect = { 8370, 135, 1215, 345 },
    .caption = text::Help,
    .back = ButtonFace,
    .fore = ButtonText,
    .alignment = tk::Alignment::Centre,
    .font = tk::FontDesign { .family = u"Times New Roman", .points = 12, .weight = 700,
                             .italic = true, .charset = 204 },
};

// The design-time list, topmost first, with runs of like controls.
enum class Kind { Label1, Label5, Line1, Shape1 };

// Each pair of numbers bounds a run of one control array's indices, from high to low, and each
// array's runs follow on without a gap down to 0 (Shape1: 20–16, 15–13, 12–2, 1–0; Line1: 20–16,
// 15–13, 12–3, 2–0). In each pair of runs, the Shape1 run lies above the Line1 run beside it;
// Label5 lies between the second and third pairs, and Label1 lies lowest.
inline constexpr std::array<tk::ListEntry<Kind>, 10> DrawingList = { {
        { Kind::Shape1, 20, 16 },
        { Kind::Line1, 20, 16 },
        { Kind::Shape1, 15, 13 },
        { Kind::Line1, 15, 13 },
        { Kind::Label5 },
        { Kind::Shape1, 12, 2 },
        { Kind::Line1, 12, 3 },
        { Kind::Shape1, 1, 0 },
        { Kind::Line1, 2, 0 },
        { Kind::Label1 },
} };

} // namespace game
