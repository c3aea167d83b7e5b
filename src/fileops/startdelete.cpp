/*
 * Same shape as the copy and move starter. One opening confirmation appears over the main window,
 * then the progress dialog runs DeleteWorker. Per-entry questions are raised by DeleteDialogHost
 * as children of the progress dialog.
 */
#include "fileops/startdelete.h"

#include "fileops/confirmdeletedialog.h"
#include "fileops/deleteworker.h"
#include "fileops/dialoghost.h"

#include <QApplication>
#include <QIcon>
#include <QStyle>

namespace {

class DeleteDialogHost : public DialogHost<DeleteHost> {
public:
    using DialogHost::DialogHost;

    ConflictAnswer askConfirmDelete(const QString& prompt) override {
        return answer([&] {
            // The second argument is false for these per-entry questions and true only for the
            // opening one.
            ConfirmDeleteDialog question(prompt, false, dialog().mainWindow(), &dialog());
            question.exec();
            return question.answer();
        });
    }
};

} // namespace

int StartDelete(QWidget* mainWindow, DeleteJob& job, std::span<FileOpEntry> entries) {
    job.entries = entries;
    ConfirmDeleteDialog opening(openingDeletePrompt(entries), true, mainWindow, mainWindow);
    // Any result but Accepted, closing the box included, returns 2 before the progress dialog
    // exists.
    if (opening.exec() != QDialog::Accepted)
        return 2;
    const QIcon icon = QIcon::fromTheme(QStringLiteral("edit-delete"),
                                        QApplication::style()->standardIcon(QStyle::SP_TrashIcon));
    FileOpProgressDialog dialog(mainWindow, QStringLiteral("Delete files..."), icon, job.cancel);
    DeleteDialogHost host(dialog);
    dialog.run([&job, &host] { DeleteWorker(job, host).run(); });
    return 1;
}
