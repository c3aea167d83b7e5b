#include "shell/programfiledialog.h"

#include "platform/devicepath.h"
#include "shell/hostprogram.h"
#include "shell/nativeexecutable.h"

#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QSortFilterProxyModel>

namespace {

// Folders, ".exe" files and native executables; a name filter cannot tell
// a program without ".exe" from a document.
class ProgramFilter : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (!files)
            return true;
        const QModelIndex index = files->index(sourceRow, 0, sourceParent);
        if (files->isDir(index))
            return true;
        const QString path = files->filePath(index);
        return path.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive) ||
               NativeExecutable::isNativeExecutable(QFile::encodeName(path));
    }
};

} // namespace

std::optional<QString> askProgramPath(QWidget* owner, const QString& windowsFolder) {
    QFileDialog dialog(owner, QStringLiteral("Select Program"));
    // Qt's own dialog: it goes where the device paths go, on every desktop.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Every name reaches the filter, which keeps the programs.
    dialog.setNameFilter(QStringLiteral("Executable (*)"));
    dialog.setProxyModel(new ProgramFilter(&dialog));
    if (const auto folder = DevicePath::toHost(windowsFolder))
        dialog.setDirectory(folder->isEmpty() ? QStringLiteral("/") : *folder);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const auto chosen = DevicePath::fromHost(dialog.selectedFiles().constFirst());
    if (!chosen || !isProgramFile(*chosen))
        return std::nullopt;
    return chosen;
}
