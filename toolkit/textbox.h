// A multi-line text box: a windowed control with the system's window colours.
#pragma once

#include "units.h"

#include <QPlainTextEdit>
#include <QString>
#include <QStringView>

namespace tk {

class Surface;

enum class ScrollBars { None, Horizontal, Vertical, Both };

struct TextBoxDesign
{
    TwipsRect rect;           // in the container's client area
    QStringView textResource; // the text: a UTF-8 resource, lines ended by CR LF
    ScrollBars scrollBars = ScrollBars::None;
    bool locked = false;      // read-only: scroll and select, never edit
    int tabIndex = 0;
};

/*!
    A multi-line text box in the default font, with the platform's window
    colours and a sunken border. Without a horizontal scroll bar long lines
    wrap at the box's width. A locked box can be scrolled, and its text
    selected and copied, but no key or mouse action changes it.
*/
class TextBox : public QPlainTextEdit
{
public:
    /*!
        Makes the box in \a container. Raises Error::OperationFailed when
        the design's text resource cannot be read.
    */
    TextBox(Surface &container, QString name, const TextBoxDesign &design);

    const QString &name() const { return m_name; }
    //! The text as shown, every line break a CR LF pair.
    QString text() const;
    //! Takes effect at once; a CR LF pair, a CR or an LF each break a line.
    void setText(const QString &text);

private:
    QString m_name;
};

} // namespace tk
