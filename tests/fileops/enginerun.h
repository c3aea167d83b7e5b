#pragma once

#include "fileops/copymoveworker.h"
#include "fileops/deleteworker.h"
#include "scriptedhost.h"

#include <vector>

// An entry as the list would hand it over: folder and name of a device path.
FileOpEntry entryOf(const QString& path, ItemKind kind = File);

// One copy or move run of the engine with a scripted host, without a window.
struct CopyMoveRun {
    CopyMoveRun(std::vector<FileOpEntry> items, const QString& target, bool move,
                QList<ConflictAnswer> answers = {});
    void run() { CopyMoveWorker(job, host).run(); }

    std::vector<FileOpEntry> entries;
    FileOpJob job;
    ScriptedHost host;
};

// One delete run of the engine with a scripted host, without a window.
struct DeleteRun {
    explicit DeleteRun(std::vector<FileOpEntry> items, QList<ConflictAnswer> answers = {});
    void run() { DeleteWorker(job, host).run(); }
    // The done flags of the entries, in order.
    QList<int> doneFlags() const;

    std::vector<FileOpEntry> entries;
    DeleteJob job;
    ScriptedHost host;
};
