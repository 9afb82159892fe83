// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The help window "about": what the program is for, the author's links, and
// the list of the author's other programs.
#pragma once

#include "linkopener.h"

#include "toolkit/form.h"
#include "toolkit/frame.h"
#include "toolkit/label.h"
#include "toolkit/picturebox.h"
#include "toolkit/textbox.h"

#include <functional>
#include <memory>

namespace help {

enum class Kind;

class About : public tk::Form
{
public:
    explicit About(tk::Program &program);

    //! The link opener: empty until the first click on a link label, then
    //! kept, whatever the window does, until the program ends.
    std::unique_ptr<LinkOpener> Browser;
    //! Makes the link opener (the desktop's); raises tk::Error when it cannot.
    std::function<std::unique_ptr<LinkOpener>()> makeBrowser;

    // The controls, while the window is loaded.
    tk::Timer *Timer1 = nullptr;
    tk::TextBox *Text1 = nullptr;
    tk::Frame *Frame1 = nullptr;
    tk::Label *Label6 = nullptr;
    tk::Label *Label5 = nullptr;
    tk::Label *Label9 = nullptr;
    tk::Label *Label10 = nullptr;
    tk::Label *Label4 = nullptr;
    tk::PictureBox *Picture2 = nullptr;
    tk::Label *Label2 = nullptr;
    tk::Label *Label1 = nullptr;

    void Timer1_Timer();
    void Label6_Click();
    void Label9_Click();
    void Label10_Click();
    void Label4_Click();

protected:
    const tk::WindowDesign &design() const override;
    void createControls(tk::Window &window) override;
    void controlsUnloaded() override;

private:
    void create(tk::Window &window, Kind kind);
    //! \a design placed on \a box of Label5's text (pixels of the window's
    //! picture), cut where Label5 cuts its lines.
    tk::LabelDesign overLabel5(const tk::LabelDesign &design, tk::Rect box) const;
    //! \a design placed after the last word of Label5's paragraph \a paragraph.
    tk::LabelDesign afterParagraph(const tk::LabelDesign &design, int paragraph) const;
    void navigate(tk::StringView link);
};

} // namespace help
