// The text box.
#include "textbox.h"

#include "defaultfont.h"
#include "error.h"
#include "surface.h"
#include "taborder.h"

#include <QFile>

namespace tk {

namespace {

QString readText(QStringView resource)
{
    QFile file(resource.toString());
    if (!file.open(QIODevice::ReadOnly))
        throw Error(Error::OperationFailed,
                    QStringLiteral("Cannot read '%1'").arg(resource));
    return QString::fromUtf8(file.readAll());
}

} // namespace

TextBox::TextBox(Surface &container, QString name, const TextBoxDesign &design)
    : QPlainTextEdit(&container), m_name(std::move(name))
{
    const Units units = container.units();
    setGeometry(units.pixels(design.rect));
    setFont(defaultFont(units));
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    const bool vertical = design.scrollBars == ScrollBars::Vertical
            || design.scrollBars == ScrollBars::Both;
    const bool horizontal = design.scrollBars == ScrollBars::Horizontal
            || design.scrollBars == ScrollBars::Both;
    setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setLineWrapMode(horizontal ? NoWrap : WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    if (design.locked) {
        setReadOnly(true);
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    }
    setFocusPolicy(Qt::StrongFocus);
    setTabChangesFocus(true);
    setTabIndex(*this, design.tabIndex);
    if (!design.textResource.isEmpty())
        setText(readText(design.textResource));
}

QString TextBox::text() const
{
    QString text = toPlainText();
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text;
}

void TextBox::setText(const QString &text)
{
    QString plain = text;
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    plain.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    setPlainText(plain);
}

} // namespace tk
