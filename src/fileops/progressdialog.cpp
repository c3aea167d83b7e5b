/*
 * Shows a run's progress modally while the work runs on its own thread. `run` starts the thread
 * from inside the dialog's event loop and joins it once the loop has ended. The worker's `finish`
 * sets m_finished and ends the loop. Cancel, Escape and the close button all go through
 * requestCancel, which raises the shared flag once and disables the button. The disabled button is
 * itself the record that cancel was asked.
 */
#include "fileops/progressdialog.h"

#include "platform/dialogplacement.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <thread>

FileOpProgressDialog::FileOpProgressDialog(QWidget* mainWindow, const QString& caption,
                                           const QIcon& icon, std::atomic<int>& cancel)
    : QDialog(mainWindow), m_mainWindow(mainWindow), m_cancel(cancel),
      m_status(new QLabel(QStringLiteral("Processing..."), this)), m_bar(new QProgressBar(this)),
      m_counter(new QLabel(QStringLiteral("0/0"), this)), m_route(new QLabel(this)),
      m_cancelButton(new QPushButton(QStringLiteral("&Cancel"), this)) {
    setWindowTitle(caption);
    setModal(true);
    auto* iconLabel = new QLabel(this);
    iconLabel->setPixmap(icon.pixmap(32, 32));
    // Long names must not widen the dialog.
    m_status->setMinimumWidth(1);
    m_route->setMinimumWidth(1);
    m_bar->setTextVisible(false);
    // A range of 0 to 0 shows a busy bar until the first setProgress.
    m_bar->setRange(0, 0);
    m_cancelButton->setDefault(true);
    connect(m_cancelButton, &QPushButton::clicked, this, &FileOpProgressDialog::requestCancel);

    auto* top = new QHBoxLayout;
    top->addWidget(iconLabel, 0, Qt::AlignTop);
    top->addWidget(m_status, 1);
    auto* counterRow = new QHBoxLayout;
    counterRow->addWidget(m_route, 1);
    counterRow->addWidget(m_counter, 0, Qt::AlignRight);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_bar);
    layout->addLayout(counterRow);
    layout->addLayout(buttons);
    setFixedWidth(380);
    centreOnMainWindow(this, mainWindow);
}

void FileOpProgressDialog::run(const std::function<void()>& work) {
    // The shared flag is reset so that a cancel left over in the job does not stop this run at
    // once.
    m_cancel = 0;
    std::thread worker;
    // The worker starts once the dialog shows and its loop serves requests.
    QTimer::singleShot(0, this, [&worker, &work] { worker = std::thread(work); });
    exec();
    if (!m_finished) {
        // The loop was ended from outside (the application quitting): the
        // run is cancelled, and the worker's requests are served until it ends.
        requestCancel();
        while (!m_finished)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    // `join` waits for the worker to return after its finish; joinable is false only when no
    // thread was started.
    if (worker.joinable())
        worker.join();
}

void FileOpProgressDialog::setStatus(const QString& text) {
    // After Cancel the line keeps saying so until the run's last word.
    if (!cancelRequested())
        m_status->setText(text);
}

void FileOpProgressDialog::setRoute(const QString& text) {
    m_route->setText(text);
}

void FileOpProgressDialog::setProgress(int done, int total) {
    // Total is clamped to at least 1 so that a 0/0 count shows an empty bar rather than the busy
    // one.
    m_bar->setRange(0, std::max(total, 1));
    m_bar->setValue(done);
    m_counter->setText(QStringLiteral("%1/%2").arg(done).arg(total));
}

void FileOpProgressDialog::finish(const QString& status) {
    m_status->setText(status);
    m_finished = true;
    // `done(0)` ends the exec in run; the result code is not read there.
    done(0);
}

QString FileOpProgressDialog::status() const {
    return m_status->text();
}

bool FileOpProgressDialog::cancelRequested() const {
    // The disabled Cancel button marks that a cancel was asked; no separate flag is kept.
    return !m_cancelButton->isEnabled();
}

void FileOpProgressDialog::reject() {
    requestCancel();
}

void FileOpProgressDialog::closeEvent(QCloseEvent* event) {
    if (m_finished) {
        QDialog::closeEvent(event);
        return;
    }
    // Before `finish`, closing is refused and turned into a cancel; only the worker's finish
    // closes the dialog.
    event->ignore();
    requestCancel();
}

void FileOpProgressDialog::requestCancel() {
    if (cancelRequested())
        return;
    m_cancel = 1;
    m_cancelButton->setEnabled(false);
    m_status->setText(QStringLiteral("Canceling..."));
}
