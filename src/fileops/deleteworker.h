#pragma once

#include "fileops/conflictanswer.h"
#include "fileops/deletejob.h"
#include "fileops/fileophost.h"

#include <QString>

#include <cstdint>
#include <span>

// The question asked before a delete run starts: by the entry's name for one
// entry, by their number for several.
QString openingDeletePrompt(std::span<const FileOpEntry> entries);

// Deletes the job's entries, whole folder trees included, asking the host
// before a top-level folder or a read-only or system file when several
// entries were chosen. Sets the done flag of every entry that went. Runs on
// the worker thread (or, in tests, wherever it is called) and ends with the
// host's finished.
class DeleteWorker {
public:
    DeleteWorker(DeleteJob& job, DeleteHost& host) : m_job(job), m_host(host) {}

    void run();

private:
    // False when the run is to stop with a failure. `doneFlag` is the
    // top-level entry's, or null inside a tree.
    bool DeleteFileStep(const QString& path, ConflictAnswer& answer, std::int32_t* doneFlag);
    bool DeleteFolderTree(const QString& path, ConflictAnswer& answer, std::int32_t* doneFlag);
    bool cancelled() const { return m_job.cancel.load(std::memory_order_relaxed) != 0; }
    void countStep();

    DeleteJob& m_job;
    DeleteHost& m_host;
    ConflictAnswer m_answer = ConflictAnswer::Yes;
};
