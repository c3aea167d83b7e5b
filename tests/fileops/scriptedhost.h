#pragma once

#include "fileops/fileophost.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>

// Stands in for the progress dialog: answers the questions from a script and
// records every request in order, as "replace <existing> <source>",
// "merge <existing>", "confirm <prompt>", "failure <message>" and
// "finished <status>".
class ScriptedHost : public CopyMoveHost, public DeleteHost {
public:
    explicit ScriptedHost(QList<ConflictAnswer> answers = {}) : m_answers(std::move(answers)) {}

    void showStatus(const QString& text) override;
    void showRoute(const QString& text) override { routes.append(text); }
    void showProgress(int done, int total) override {
        lastDone = done;
        lastTotal = total;
    }
    void reportFailure(const QString& message) override;
    void finished(const QString& status) override;
    ConflictAnswer askReplaceFile(const QString& existing, const QString& source) override;
    ConflictAnswer askMergeFolder(const QString& existing) override;
    ConflictAnswer askConfirmDelete(const QString& prompt) override;

    // Sets `flag` when the status line first shows `name`.
    void cancelAt(const QString& name, std::atomic<int>& flag);
    // Runs `action` when the status line first shows `name`.
    void onStatus(const QString& name, std::function<void()> action);

    QStringList requests; // the questions, failures and the end, in order
    QStringList statuses;
    QStringList routes;
    int lastDone = -1;
    int lastTotal = -1;
    int unexpectedQuestions = 0; // questions asked after the script ran out

private:
    ConflictAnswer next();

    QList<ConflictAnswer> m_answers;
    QString m_trigger;
    std::function<void()> m_action;
};
