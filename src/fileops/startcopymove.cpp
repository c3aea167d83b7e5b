/*
 * Starts a copy or move. The job is filled in and checked by CopyMoveRefusal, then CopyMoveWorker
 * runs inside the progress dialog's run call. The worker asks its conflict questions through
 * CopyMoveDialogHost. The host builds each question dialog with the progress dialog as its parent
 * and returns the answer through DialogHost's answer helper.
 */
#include "fileops/startcopymove.h"

#include "fileops/copymoverefusal.h"
#include "fileops/copymoveworker.h"
#include "fileops/dialoghost.h"
#include "fileops/mergefolderdialog.h"
#include "fileops/replacefiledialog.h"
#include "platform/messages.h"

#include <QApplication>
#include <QIcon>
#include <QStyle>

namespace {

class CopyMoveDialogHost : public DialogHost<CopyMoveHost> {
public:
    using DialogHost::DialogHost;

    ConflictAnswer askReplaceFile(const QString& existing, const QString& source) override {
        return answer([&] {
            ReplaceFileDialog question(existing, source, dialog().mainWindow(), &dialog());
            question.exec();
            return question.answer();
        });
    }

    ConflictAnswer askMergeFolder(const QString& existing) override {
        return answer([&] {
            MergeFolderDialog question(existing, dialog().mainWindow(), &dialog());
            question.exec();
            return question.answer();
        });
    }
};

} // namespace

int StartCopyMove(QWidget* mainWindow, FileOpJob& job, const QString& target,
                  std::span<FileOpEntry> entries, bool move) {
    job.entries = entries;
    job.target = target;
    job.move = move ? 1 : 0;
    // A refusal is shown on the main window and returns 2 before any progress dialog or worker
    // exists.
    if (const auto refusal = CopyMoveRefusal(job)) {
        showStopMessage(mainWindow, *refusal);
        return 2;
    }
    // The theme's copy icon is used when the theme has one, else the style's generic file icon.
    const QIcon icon = QIcon::fromTheme(QStringLiteral("edit-copy"),
                                        QApplication::style()->standardIcon(QStyle::SP_FileIcon));
    FileOpProgressDialog dialog(mainWindow,
                                move ? QStringLiteral("Move Files") : QStringLiteral("Copy Files"),
                                icon, job.cancel);
    CopyMoveDialogHost host(dialog);
    // job and host are captured by reference and live in this stack frame, so they stay valid for
    // as long as run keeps going.
    dialog.run([&job, &host] { CopyMoveWorker(job, host).run(); });
    return 1;
}
