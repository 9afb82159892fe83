// A picture box: a windowed control that shows a picture inside its border.
#pragma once

#include "pointer.h"
#include "units.h"

#include <QImage>
#include <QString>
#include <QStringView>
#include <QWidget>

namespace tk {

class Surface;

struct PictureBoxDesign
{
    TwipsRect rect;       // in the container's client area
    QStringView picture;  // resource path of the picture
    Pointer pointer;
    QStringView toolTip;  // empty: none
    int tabIndex = 0;
};

/*!
    A picture box with the default sunken border, filled with the system's
    button-face colour. Its picture is drawn at its own size from the
    top-left corner inside the border; what does not fit is cut off.
*/
class PictureBox : public QWidget
{
public:
    /*!
        Makes the box in \a container. Raises Error::OperationFailed when
        the design's picture cannot be read.
    */
    PictureBox(Surface &container, QString name, const PictureBoxDesign &design);

    const QString &name() const { return m_name; }
    const QImage &picture() const { return m_picture; }
    //! The area inside the border, where the picture is drawn.
    QRect inside() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_name;
    QImage m_picture;
};

} // namespace tk
