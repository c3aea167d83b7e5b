/*
 * Shows Qt's save dialog for a new archive's name, converting the device path to a host path on
 * the way in and back on the way out.
 */
#include "archive/compressdialog.h"

#include "archive/archiveformat.h"
#include "platform/devicepath.h"

#include <QFileDialog>

std::optional<QString> askArchivePath(QWidget* owner, const ArchiveFormat& format,
                                      const QString& baseFolder) {
    QFileDialog dialog(owner, QStringLiteral("Compress Filename"));
    // Qt's own dialog: it goes where the device paths go, on every desktop.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({format.filterName, QStringLiteral("All Files (*)")});
    dialog.setDefaultSuffix(format.defaultExtension);
    // When baseFolder maps to an empty host path, the dialog starts at /. When it does not map at
    // all, the dialog keeps its default folder.
    if (const auto folder = DevicePath::toHost(baseFolder))
        dialog.setDirectory(folder->isEmpty() ? QStringLiteral("/") : *folder);
    // Cancelling, or accepting with no file, gives nullopt. fromHost can also give nullopt for a
    // file outside the device root.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return DevicePath::fromHost(dialog.selectedFiles().constFirst());
}
