// A frame: a container inside a window with its own windowless controls.
#pragma once

#include "colour.h"
#include "surface.h"
#include "units.h"

#include <QString>

namespace tk {

struct FrameDesign
{
    TwipsRect rect; // in the window's client area
    Colour back = Colour::system(Colour::System::ButtonFace);
};

/*!
    A frame without a caption: a surface of its own at its design place in
    a window, drawn with an etched border beneath the controls added to it.
    Their positions are in twips from the frame's top-left corner. Like any
    windowed control, the frame lies above the window's windowless labels,
    and it takes no focus. It goes with its window.
*/
class Frame : public Surface
{
public:
    Frame(Surface &window, QString name, const FrameDesign &design);

    const QString &name() const { return m_name; }

private:
    QString m_name;
};

} // namespace tk
