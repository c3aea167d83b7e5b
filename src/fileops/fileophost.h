#pragma once

#include "fileops/conflictanswer.h"

#include <QString>

// What a worker of a file operation asks of its progress dialog. Every call
// comes from the worker's thread; the questions and the failure report return
// only once the user has answered.
class ProgressHost {
public:
    virtual ~ProgressHost() = default;

    // The status line: the name being processed.
    virtual void showStatus(const QString& text) = 0;
    // The line naming where the current top-level entry goes or comes from.
    virtual void showRoute(const QString& text) = 0;
    virtual void showProgress(int done, int total) = 0;
    // A stop message, shown before the run ends.
    virtual void reportFailure(const QString& message) = 0;
    // The run's last status ("Done", "Canceled", ...); the worker ends after it.
    virtual void finished(const QString& status) = 0;
};

class CopyMoveHost : public ProgressHost {
public:
    // The target file `existing` is in the way of `source`.
    virtual ConflictAnswer askReplaceFile(const QString& existing, const QString& source) = 0;
    // The target folder exists: Yes goes on into it, No leaves it out.
    virtual ConflictAnswer askMergeFolder(const QString& existing) = 0;
};

class DeleteHost : public ProgressHost {
public:
    virtual ConflictAnswer askConfirmDelete(const QString& prompt) = 0;
};
