// Mouse pointers of controls: the default one or a picture of our own.
#pragma once

#include <QCursor>
#include <QStringView>

namespace tk {

/*!
    The pointer shown while the mouse is over a control: the default arrow,
    or a custom pointer picture (a resource) with its hotspot, the pixel of
    the picture that points.
*/
struct Pointer
{
    QStringView picture; // resource path; empty: the default pointer
    int hotX = 0;
    int hotY = 0;

    bool isDefault() const { return picture.isEmpty(); }
    bool operator==(const Pointer &) const = default;
};

//! The cursor that shows \a pointer; the default arrow for the default one.
QCursor cursorFor(const Pointer &pointer);

} // namespace tk
