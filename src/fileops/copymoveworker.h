#pragma once

#include "fileops/conflictanswer.h"
#include "fileops/fileophost.h"
#include "fileops/fileopjob.h"
#include "platform/devicefileops.h"

#include <QString>

// Copies or moves the job's entries into its target folder, asking the host
// whenever a file or folder is in the way. Runs on the worker thread (or, in
// tests, wherever it is called) and ends with the host's finished.
class CopyMoveWorker {
public:
    CopyMoveWorker(FileOpJob& job, CopyMoveHost& host) : m_job(job), m_host(host) {}

    void run();

private:
    // False when the run is to stop with a failure.
    bool CopyMoveFile(const QString& source, const QString& destination);
    bool CopyMoveFolder(const QString& source, const QString& destination);
    DeviceFs::CopyResult place(const QString& source, const QString& destination, bool replace);
    DeviceFs::CopyResult replace(const QString& source, const QString& destination);
    bool cancelled() const { return m_job.cancel.load(std::memory_order_relaxed) != 0; }
    void countStep();

    FileOpJob& m_job;
    CopyMoveHost& m_host;
    ConflictAnswer m_answer = ConflictAnswer::Yes;
};
