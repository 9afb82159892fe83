// The floor for start-up time and memory: a Qt program that shows one empty
// window of the game window's client size, with a title.
#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Minimal Qt window"));
    window.setFixedSize(648, 536);
    window.show();
    return QApplication::exec();
}
