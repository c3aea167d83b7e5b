#pragma once

#include <QDialog>

#include <atomic>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

// The progress dialog of a copy, move or delete run: status line, progress
// bar, counter, route line and Cancel. It runs the work on a worker thread and
// closes when the work reports that it has finished. Everything here runs on
// the user-interface thread; the worker reaches it through DialogHost.
class FileOpProgressDialog : public QDialog {
    Q_OBJECT
public:
    FileOpProgressDialog(QWidget* mainWindow, const QString& caption, const QIcon& icon,
                         std::atomic<int>& cancel);

    // Shows the dialog modally and runs `work` on a worker thread meanwhile;
    // returns once the work has finished and its thread has ended.
    void run(const std::function<void()>& work);

    QWidget* mainWindow() const { return m_mainWindow; }
    void setStatus(const QString& text);
    void setRoute(const QString& text);
    void setProgress(int done, int total);
    // The last status; the dialog closes.
    void finish(const QString& status);

    QString status() const;
    bool cancelRequested() const;

public slots:
    // Escape and the window's close button cancel, as the Cancel button does.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void requestCancel();

    QWidget* m_mainWindow;
    std::atomic<int>& m_cancel;
    QLabel* m_status;
    QProgressBar* m_bar;
    QLabel* m_counter;
    QLabel* m_route;
    QPushButton* m_cancelButton;
    bool m_finished = false;
};
