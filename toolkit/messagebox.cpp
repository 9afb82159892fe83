// The modal message box.
#include "messagebox.h"

#include <QMessageBox>

namespace tk {

void msgBox(QStringView prompt, QStringView title)
{
    QMessageBox box;
    box.setIcon(QMessageBox::NoIcon);
    box.setTextFormat(Qt::PlainText);
    QString text = prompt.toString();
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    box.setText(text);
    box.setStandardButtons(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    // Qt puts the application's name in a title bar left empty; a zero-width
    // space keeps it looking empty.
    box.setWindowTitle(title.isEmpty() ? QStringLiteral("\u200B") : title.toString());
    box.exec();
}

} // namespace tk
