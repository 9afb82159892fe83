// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The toolkit's services on Qt.
#include "qtplatform.h"

#include "qttextbox.h"
#include "qtwindow.h"

#include "toolkit/textbox.h"
#include "toolkit/window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QImageReader>
#include <QMessageBox>
#include <QPalette>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QUrl>

namespace qt {

namespace {

class QtTimer : public tk::NativeTimer
{
public:
    // The timer repeats every intervalMs from the moment it is made. Connecting with the timer as
    // context ties the tick to the timer's life, so no tick comes once the QtTimer is destroyed.
    QtTimer(int intervalMs, std::function<void()> tick)
    {
        m_timer.setInterval(intervalMs);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, std::move(tick));
        m_timer.start();
    }

private:
    QTimer m_timer;
};

// Reads the picture in the format its name ends with: Qt would otherwise
// load every image plugin installed to guess it, which costs milliseconds.
QImage readImage(const QString &file)
{
    // The format is the text after the last dot, so "pics/arrow.png" is read as "png". A name
    // without a dot passes an empty format.
    const qsizetype dot = file.lastIndexOf(QLatin1Char('.'));
    QImageReader reader(file, dot >= 0 ? file.mid(dot + 1).toLatin1() : QByteArray());
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

} // namespace

QString toQString(tk::StringView text)
{
    // Both sides hold UTF-16 code units, so the size counts units, not characters.
    return QString::fromUtf16(text.data(), qsizetype(text.size()));
}

tk::String fromQString(const QString &text)
{
    return tk::String(reinterpret_cast<const char16_t *>(text.utf16()), std::size_t(text.size()));
}

QString resourcePath(tk::StringView name)
{
    // A name such as "icons/app.png" becomes ":/icons/app.png".
    return QStringLiteral(":/") + toQString(name);
}

QtPlatform::QtPlatform()
{
    // The program ends when its last window is unloaded, not when the last
    // one is merely closed or hidden.
    QGuiApplication::setQuitOnLastWindowClosed(false);
}

QtPlatform::~QtPlatform() = default;

tk::Units QtPlatform::screenUnits()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without a primary screen, default tk::Units are used.
    return screen ? tk::Units::forDpi(screen->logicalDotsPerInch()) : tk::Units();
}

std::unique_ptr<tk::NativeWindow> QtPlatform::createWindow(const tk::WindowDesign &design,
                                                           tk::Units units,
                                                           tk::WindowEvents &events)
{
    return std::make_unique<QtWindow>(*this, design, units, events);
}

std::unique_ptr<tk::NativeTimer> QtPlatform::startTimer(int intervalMs, std::function<void()> tick)
{
    return std::make_unique<QtTimer>(intervalMs, std::move(tick));
}

void QtPlatform::messageBox(tk::StringView prompt, tk::StringView title)
{
    QMessageBox box;
    box.setIcon(QMessageBox::NoIcon);
    box.setTextFormat(Qt::PlainText);
    QString text = toQString(prompt);
    // The prompt breaks lines with CR LF, which is turned into LF alone so that no stray CR
    // reaches the label.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    box.setText(text);
    box.setStandardButtons(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    // A plain OK, without the style's check-mark picture.
    box.button(QMessageBox::Ok)->setIcon(QIcon());
    // Qt puts the application's name in a title bar left empty; a zero-width
    // space keeps it looking empty.
    box.setWindowTitle(title.empty() ? QStringLiteral("\u200B") : toQString(title));
    box.exec();
}

bool QtPlatform::openLink(tk::StringView url)
{
    const QUrl link(toQString(url), QUrl::StrictMode);
    // StrictMode rejects malformed text. The desktop is asked to open the link only when it is
    // valid, and false is returned otherwise.
    return link.isValid() && QDesktopServices::openUrl(link);
}

std::optional<tk::Image> QtPlatform::loadPicture(tk::StringView resource)
{
    // Converting to RGB32 gives four-byte pixels that are read as tk::Rgb32. A failed read stays a
    // null image through the conversion.
    const QImage image = readImage(resourcePath(resource)).convertToFormat(QImage::Format_RGB32);
    if (image.isNull())
        return std::nullopt;
    tk::Image out { { image.width(), image.height() }, {} };
    out.pixels.reserve(std::size_t(image.width()) * std::size_t(image.height()));
    // Rows are copied one scan line at a time into a tightly packed vector of width × height
    // pixels.
    for (int y = 0; y < image.height(); ++y) {
        const auto *row = reinterpret_cast<const tk::Rgb32 *>(image.constScanLine(y));
        out.pixels.insert(out.pixels.end(), row, row + image.width());
    }
    return out;
}

std::optional<std::string> QtPlatform::loadText(tk::StringView resource)
{
    QFile file(resourcePath(resource));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll().toStdString();
}

tk::Rgb32 QtPlatform::systemColour(tk::Colour::System which)
{
    using S = tk::Colour::System;
    const QPalette pal = QApplication::palette();
    switch (which) {
    case S::WindowBackground: return pal.color(QPalette::Base).rgb();
    case S::WindowText: return pal.color(QPalette::Text).rgb();
    case S::ButtonFace: return pal.color(QPalette::Button).rgb();
    case S::ButtonText: return pal.color(QPalette::ButtonText).rgb();
    // Qt's own palette has no embossed text and paler 3D colours than the
    // classic desktop the windows were drawn for; its shades are used here.
    case S::ButtonShadow: return qRgb(128, 128, 128);
    case S::ButtonHighlight: return qRgb(255, 255, 255);
    case S::DarkShadow: return qRgb(64, 64, 64);
    case S::ButtonLight: return qRgb(227, 227, 227);
    }
    // Reached only for a value outside the cases listed above.
    return pal.color(QPalette::WindowText).rgb();
}

void QtPlatform::post(std::function<void()> task)
{
    // A zero-delay single shot runs the task on a later turn of the event loop. With m_context as
    // its context, a task still pending when the platform is destroyed is dropped.
    QTimer::singleShot(0, &m_context, std::move(task));
}

int QtPlatform::exec()
{
    return QApplication::exec();
}

void QtPlatform::quit(int status)
{
    QCoreApplication::exit(status);
}

QIcon QtPlatform::icon(tk::StringView name)
{
    const QString path = resourcePath(name);
    // Icons are cached by resource path, so each file is read once. A missing one caches an empty
    // icon and is not read again either.
    auto it = m_icons.find(path);
    if (it == m_icons.end()) {
        it = m_icons.insert(path, QIcon(QPixmap::fromImage(readImage(path))));
    }
    return *it;
}

QCursor QtPlatform::cursor(const tk::Pointer &pointer)
{
    if (pointer.isDefault())
        return QCursor(Qt::ArrowCursor);
    // The key holds the hot spot, for example ":/hand.png@3,1", so one picture used with two hot
    // spots makes two cursors.
    const QString key = resourcePath(pointer.picture) + QStringLiteral("@%1,%2").arg(pointer.hotX).arg(pointer.hotY);
    auto it = m_cursors.find(key);
    if (it == m_cursors.end()) {
        it = m_cursors.insert(key, QCursor(QPixmap::fromImage(readImage(resourcePath(pointer.picture))),
                                           pointer.hotX, pointer.hotY));
    }
    return *it;
}

QWidget *widget(const tk::Window &window)
{
    // When the native window is not a QtWindow, the cast gives null and so does the result.
    const auto *native = dynamic_cast<const QtWindow *>(&window.native());
    return native ? native->widget() : nullptr;
}

QPlainTextEdit *editor(const tk::TextBox &box)
{
    const auto *native = dynamic_cast<const QtTextBox *>(&box.native());
    return native ? native->editor() : nullptr;
}

} // namespace qt
