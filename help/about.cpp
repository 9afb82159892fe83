// The help window: its controls from the design, and its event handlers.
#include "about.h"

#include "aboutdesign.h"

#include "toolkit/defaultfont.h"
#include "toolkit/frame.h"
#include "toolkit/picturebox.h"
#include "toolkit/surface.h"
#include "toolkit/textbox.h"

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
    : tk::Form(program, QStringLiteral("about"))
{
}

const tk::WindowDesign &About::design() const
{
    return WindowDesign;
}

void About::createControls(tk::Surface &window)
{
    Label1 = &window.addLabel(QStringLiteral("Label1"), Label1Design);
    Label2 = &window.addLabel(QStringLiteral("Label2"), Label2Design);
    // Windowed controls belong to their container and go with it.
    Picture2 = new tk::PictureBox(window, QStringLiteral("Picture2"), Picture2Design);

    Frame1 = new tk::Frame(window, QStringLiteral("Frame1"), Frame1Design);
    const int line = tk::defaultLineTwips(window.units());
    Label4 = &Frame1->addLabel(QStringLiteral("Label4"), onLabel5Line(Label4Design, 2, line));
    Label10 = &Frame1->addLabel(QStringLiteral("Label10"), onLabel5Line(Label10Design, 1, line));
    Label9 = &Frame1->addLabel(QStringLiteral("Label9"), onLabel5Line(Label9Design, 0, line));
    Label5 = &Frame1->addLabel(QStringLiteral("Label5"), Label5Design);
    Label6 = &Frame1->addLabel(QStringLiteral("Label6"), onLabel5Line(Label6Design, 1, line));
    Label4->click = [this] { Label4_Click(); };
    Label10->click = [this] { Label10_Click(); };
    Label9->click = [this] { Label9_Click(); };
    Label6->click = [this] { Label6_Click(); };

    Text1 = new tk::TextBox(window, QStringLiteral("Text1"), Text1Design);

    Timer1 = &window.addTimer(QStringLiteral("Timer1"), BlinkInterval);
    Timer1->tick = [this] { Timer1_Timer(); };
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

void About::navigate(QStringView link)
{
    if (!Browser)
        Browser = makeBrowser();
    if (!Browser)
        throw tk::Error(tk::Error::CannotCreateObject,
                        QStringLiteral("Cannot create the link opener"));
    Browser->Navigate(link.toString(), link::NewWindow);
}

} // namespace help
