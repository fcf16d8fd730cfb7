/*
 * Runs a modal file chooser seeded from the filter, the options and the current file name, and
 * writes the choice back to FileName only when the user accepts; after a cancel FileName stays as
 * it was.
 */
#include "platform/OpenDialog.h"

#include "platform/qt/OwnedDialog.h"
#include "platform/qt/QtSupport.h"

#include <QFile>
#include <QFileDialog>

// "Any File (*.*)|*.*" to Qt's "Any File (*.*) (*)".
static QStringList NameFilters(const AnsiString& filter) {
    QStringList parts = ToQString(filter).split(QLatin1Char('|'));
    QStringList result;
    // Captions and patterns alternate, so the step is two and a last caption without patterns is
    // dropped: "Text|*.txt;*.md" gives "Text (*.txt *.md)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1].replace(QLatin1Char(';'), QLatin1Char(' '));
        patterns.replace(QStringLiteral("*.*"), QStringLiteral("*"));
        result << parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return result;
}

bool TOpenDialog::Execute() {
    OwnedDialog<QFileDialog> dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode((Options & ofFileMustExist) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // A link is chosen as itself, not as what it points to.
    dialog.setOption(QFileDialog::DontResolveSymlinks, (Options & ofNoDereferenceLinks) != 0);
    if (!Filter.empty())
        dialog.setNameFilters(NameFilters(Filter));
    if (!FileName.empty())
        dialog.selectFile(QFile::decodeName(QByteArray::fromStdString(FileName)));
    if (dialog.Run() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    // encodeName undoes the decodeName above, so FileName holds the bytes of the name on both
    // ways.
    FileName = QFile::encodeName(dialog.selectedFiles().first()).toStdString();
    return true;
}
