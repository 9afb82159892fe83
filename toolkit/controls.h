// The windowless controls a window draws on its own surface: labels, lines
// and shapes, and control arrays of them.
#pragma once

#include "colour.h"
#include "error.h"
#include "pointer.h"
#include "raster.h"
#include "units.h"

#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QPainter;
class QStyle;

namespace tk {

class Surface;

//! One windowless control: drawn by its surface, in the surface's list order.
class Control
{
public:
    virtual ~Control() = default;
    Control(const Control &) = delete;
    Control &operator=(const Control &) = delete;

    const QString &name() const { return m_name; }
    bool visible() const { return m_visible; }
    //! Takes effect in the picture when the running handler returns.
    void setVisible(bool visible);

    //! The pixels the control may touch on its surface.
    virtual QRect bounds() const = 0;
    //! Draws the control's pixels inside \a clip onto \a image.
    virtual void draw(QImage &image, const QRect &clip) const = 0;

protected:
    Control(Surface &surface, QString name, bool visible);
    void changed();
    Surface &surface() const { return m_surface; }

private:
    Surface &m_surface;
    QString m_name;
    bool m_visible;
};

struct FontDesign
{
    QStringView family;
    int points = 8;
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int charset = 0;
};

enum class Alignment { Left, Right, Centre };
enum class BackStyle { Transparent, Opaque };

struct LabelDesign
{
    TwipsRect rect;
    QStringView caption;
    Colour back = Colour::system(Colour::System::ButtonFace);
    Colour fore = Colour::system(Colour::System::ButtonText);
    BackStyle backStyle = BackStyle::Opaque;
    Alignment alignment = Alignment::Left;
    std::optional<FontDesign> font; // none: the default user-interface font
    bool enabled = true;
    bool visible = true;
    QStringView toolTip;            // empty: none
    Pointer pointer;                // shown while the mouse is over the label
};

/*!
    A windowless label: fills its rectangle with its back colour (unless
    transparent) and draws its caption in lines broken at blanks to fit its
    width, the first line at its top edge, clipped to its rectangle. A CR LF
    pair starts a new line. Leading blanks indent the first line but do not
    by themselves make it break; where they would push it past the right
    edge, the line is drawn without them. Takes clicks and pointer moves
    while enabled and visible.
*/
class Label : public Control
{
public:
    Label(Surface &surface, QString name, const LabelDesign &design);

    QString caption() const { return m_caption; }
    //! A caption equal to the current one changes nothing and costs no copy.
    void setCaption(QStringView caption);
    Colour backColour() const { return m_back; }
    void setBackColour(Colour colour);
    Colour foreColour() const { return m_fore; }
    void setForeColour(Colour colour);
    double fontSize() const { return m_fontPoints; }
    //! Raises Error::InvalidPropertyValue outside 1..2048 points.
    void setFontSize(double points);
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    //! The Click event: bound by the window's design, empty when unhandled.
    std::function<void()> click;

    QRect bounds() const override { return m_rect; }
    void draw(QImage &image, const QRect &clip) const override;

    //! Takes pointer input: enabled, visible and holding \a pixel.
    bool hit(QPoint pixel) const { return m_enabled && visible() && m_rect.contains(pixel); }
    //! The caption's lines as drawn, for tests and layout checks.
    QStringList lines() const;
    QFont font() const;
    const QString &toolTip() const { return m_toolTip; }
    const Pointer &pointer() const { return m_pointer; }

private:
    QRect m_rect;
    QString m_caption;
    Colour m_back;
    Colour m_fore;
    BackStyle m_backStyle;
    Alignment m_alignment;
    std::optional<FontDesign> m_fontDesign;
    double m_fontPoints;
    bool m_enabled;
    QString m_toolTip;
    Pointer m_pointer;

    void paint(QPainter &p, const QRect &area) const;

    // What an opaque label's look is drawn from, besides its fixed design.
    struct LookKey
    {
        QString caption;
        QFont font;
        QRgb back = 0;
        QRgb fore = 0;
        qint64 palette = 0; // the application palette's cache key
        const QStyle *style = nullptr;
        bool enabled = false;
        bool operator==(const LookKey &) const = default;
    };
    // The look as last drawn: copied, not drawn again, while its key holds.
    mutable LookKey m_lookKey;
    mutable QImage m_look;
};

struct LineDesign
{
    TwipsPoint from;
    TwipsPoint to;
    Colour colour;
    int widthPixels = 1;
    bool visible = true;
};

//! A straight line with round ends, its width in pixels (it does not scale).
class Line : public Control
{
public:
    Line(Surface &surface, QString name, const LineDesign &design);

    QRect bounds() const override { return m_raster.bounds(); }
    void draw(QImage &image, const QRect &clip) const override;

private:
    raster::WideLine m_raster;
    std::vector<raster::Span> m_rows; // from bounds().top() down
    Colour m_colour;
};

struct ShapeDesign
{
    TwipsRect rect; // a square: the shape is the circle inscribed in it
    Colour fill;
    bool visible = true;
};

//! A filled circle, outline and interior in the same colour.
class Shape : public Control
{
public:
    Shape(Surface &surface, QString name, const ShapeDesign &design);

    QRect bounds() const override { return m_raster.bounds(); }
    void draw(QImage &image, const QRect &clip) const override;

private:
    raster::Disc m_raster;
    std::vector<raster::Span> m_rows; // from bounds().top() down
    Colour m_colour;
};

/*!
    Like controls that share one name, addressed by a 16-bit index.
    An index with no element raises Error::NoSuchElement.
*/
template <class T>
class ControlArray
{
public:
    ControlArray() = default;

    //! Makes \a control the element \a index.
    void place(std::int16_t index, T &control)
    {
        if (index >= size())
            m_elements.resize(std::size_t(index) + 1, nullptr);
        m_elements[std::size_t(index)] = &control;
    }
    int size() const { return int(m_elements.size()); }

    T &operator()(std::int16_t index) const
    {
        if (index < 0 || index >= size() || !m_elements[std::size_t(index)])
            throw Error(Error::NoSuchElement,
                        QStringLiteral("Control array element '%1' doesn't exist")
                                .arg(index));
        return *m_elements[std::size_t(index)];
    }

private:
    std::vector<T *> m_elements;
};

} // namespace tk
