#pragma once

#include "fileops/fileophost.h"
#include "fileops/progressdialog.h"
#include "platform/messages.h"

#include <QMetaObject>
#include <QMutex>
#include <QMutexLocker>

#include <utility>

// Carries a worker's calls over to its progress dialog on the user-interface
// thread. Questions, failure reports and the end block the worker until the
// dialog has dealt with them; the status texts and the counter are handed
// over without waiting, the latest values winning, so that a run over many
// small files is not held up by the screen.
template <class Host> class DialogHost : public Host {
public:
    explicit DialogHost(FileOpProgressDialog& dialog) : m_dialog(dialog) {}

    void showStatus(const QString& text) override {
        update([&](Pending& pending) {
            pending.status = text;
            pending.hasStatus = true;
        });
    }
    void showRoute(const QString& text) override {
        update([&](Pending& pending) {
            pending.route = text;
            pending.hasRoute = true;
        });
    }
    void showProgress(int done, int total) override {
        update([&](Pending& pending) {
            pending.done = done;
            pending.total = total;
            pending.hasProgress = true;
        });
    }
    void reportFailure(const QString& message) override {
        answer([this, &message] {
            showStopMessage(&m_dialog, message);
            return 0;
        });
    }
    void finished(const QString& status) override {
        answer([this, &status] {
            m_dialog.finish(status);
            return 0;
        });
    }

protected:
    FileOpProgressDialog& dialog() { return m_dialog; }

    // Runs `ask` on the user-interface thread and waits for its result.
    template <class Ask> auto answer(Ask ask) {
        decltype(ask()) result{};
        QMetaObject::invokeMethod(
            &m_dialog,
            [this, &ask] {
                flush();
                return ask();
            },
            Qt::BlockingQueuedConnection, &result);
        return result;
    }

private:
    struct Pending {
        QString status;
        QString route;
        int done = 0;
        int total = 0;
        bool hasStatus = false;
        bool hasRoute = false;
        bool hasProgress = false;
    };

    template <class Change> void update(Change change) {
        QMutexLocker lock(&m_mutex);
        change(m_pending);
        if (m_posted)
            return;
        m_posted = true;
        QMetaObject::invokeMethod(
            &m_dialog, [this] { flush(); }, Qt::QueuedConnection);
    }

    // On the user-interface thread: shows what the worker reported last.
    void flush() {
        Pending pending;
        {
            QMutexLocker lock(&m_mutex);
            pending = std::exchange(m_pending, Pending());
            m_posted = false;
        }
        if (pending.hasStatus)
            m_dialog.setStatus(pending.status);
        if (pending.hasRoute)
            m_dialog.setRoute(pending.route);
        if (pending.hasProgress)
            m_dialog.setProgress(pending.done, pending.total);
    }

    FileOpProgressDialog& m_dialog;
    QMutex m_mutex;
    Pending m_pending;
    bool m_posted = false;
};
