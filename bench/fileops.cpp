// Copy and delete speed of the file operation engines against cp and rm.
//
//   bench_fileops [SCRATCH] [benchmark options]
//
// Makes two trees under SCRATCH (default: a temporary folder in the current
// folder): "mixed", 2,000 files of mixed sizes, 200 MB in all, in 20
// folders; "small", 10,000 files of up to 4 KB in 100 folders. Each tree is
// copied and deleted through the engines (worker run on this thread, with a
// host that shows nothing) and, on the same tree in the same run, with
// "cp -r --preserve=mode,timestamps" and "rm -rf". The disk is synced before
// every timed step. The ratios of the medians close the report.

#include "benchsupport.h"
#include "fileops/copymoveworker.h"
#include "fileops/deleteworker.h"
#include "platform/devicepath.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <cstdio>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// The spawned cp and rm get this process's environment.
extern char** environ;

namespace {

// Absolute path of the working folder, set in main before any benchmark runs.
QString scratch;

// Answers nothing and shows nothing.
class SilentHost : public CopyMoveHost, public DeleteHost {
public:
    void showStatus(const QString&) override {}
    void showRoute(const QString&) override {}
    void showProgress(int, int) override {}
    // Keeps the failure message so engineCopy can mark its run as failed.
    void reportFailure(const QString& message) override { failure = message; }
    void finished(const QString&) override {}
    // Conflicts are answered with replace-all, merge and delete-all, so an engine never stops to
    // wait for an answer.
    ConflictAnswer askReplaceFile(const QString&, const QString&) override {
        return ConflictAnswer::All;
    }
    ConflictAnswer askMergeFolder(const QString&) override { return ConflictAnswer::Yes; }
    ConflictAnswer askConfirmDelete(const QString&) override { return ConflictAnswer::All; }
    QString failure;
};

// Unlike the version in archives.cpp, the child keeps this folder and its output, so callers pass
// absolute paths built by host().
bool run(std::initializer_list<const char*> arguments) {
    std::vector<char*> argv;
    for (const char* argument : arguments)
        argv.push_back(const_cast<char*>(argument));
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

QByteArray host(const QString& name) {
    return QFile::encodeName(scratch + QLatin1Char('/') + name);
}

// Fills the file with 64 KiB blocks of one letter chosen by seed, the last block cut short;
// 150,000 bytes are written as 65,536, 65,536 and 18,928.
bool writeFile(const QString& path, qint64 size, int seed) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray block(64 * 1024, char('a' + seed % 26));
    for (qint64 left = size; left > 0; left -= block.size())
        file.write(block.constData(), std::min<qint64>(left, block.size()));
    return true;
}

// 2,000 files: most a few KB, some hundreds of KB, a few several MB; 200 MB in all.
bool generateMixed(const QString& root) {
    const qint64 target = 200LL * 1024 * 1024;
    qint64 total = 0;
    QList<qint64> sizes;
    for (int i = 0; i < 2000; ++i) {
        // Most files are 2,048 to 32,047 bytes; every tenth is 200 KiB to just under 600 KiB.
        qint64 size = 2048 + (i * 7919) % 30000;
        if (i % 10 == 0)
            size = 200 * 1024 + (i * 104729) % (400 * 1024);
        sizes.append(size);
        total += size;
    }
    // The rest is spread over 20 large files.
    for (int i = 0; i < 20; ++i)
        sizes[i * 100 + 1] += (target - total) / 20;
    for (int i = 0; i < 2000; ++i) {
        const QString folder =
            root + QStringLiteral("/mixed/folder%1").arg(i / 100, 2, 10, QChar('0'));
        QDir().mkpath(folder);
        if (!writeFile(folder + QStringLiteral("/file%1.bin").arg(i), sizes[i], i))
            return false;
    }
    return true;
}

bool generateSmall(const QString& root) {
    for (int i = 0; i < 10000; ++i) {
        const QString folder =
            root + QStringLiteral("/small/folder%1").arg(i / 100, 3, 10, QChar('0'));
        QDir().mkpath(folder);
        // Sizes (i * 37) % 4096 run from 0 to 4095; file 0 is empty and file 111 has 4107 % 4096 =
        // 11 bytes.
        if (!writeFile(folder + QStringLiteral("/file%1.txt").arg(i), (i * 37) % 4096, i))
            return false;
    }
    return true;
}

// Removes and recreates the named folder, then syncs, so the next timed step starts on an empty
// folder with nothing left to write back.
void clearOut(const char* name) {
    run({"rm", "-rf", host(QString::fromLatin1(name)).constData()});
    QDir().mkpath(scratch + QLatin1Char('/') + QString::fromLatin1(name));
    sync();
}

// Copies the tree from the device root into \out through the copy engine, run to the end on this
// thread.
void engineCopy(benchmark::State& state, const QString& tree) {
    for (auto _ : state) {
        state.PauseTiming();
        clearOut("out");
        state.ResumeTiming();
        FileOpEntry entry{0, Folder, QString(), tree, 0};
        FileOpJob job;
        job.entries = std::span(&entry, 1);
        job.target = QStringLiteral("\\out");
        SilentHost silent;
        CopyMoveWorker(job, silent).run();
        // silent.failure is set only by reportFailure, so an empty string means the copy went
        // through.
        if (!silent.failure.isEmpty())
            state.SkipWithError(qPrintable(silent.failure));
    }
    // The last copy is removed so it does not sit on disk during the benchmarks that follow.
    clearOut("out");
}

void cpCopy(benchmark::State& state, const QString& tree) {
    for (auto _ : state) {
        state.PauseTiming();
        clearOut("out");
        state.ResumeTiming();
        if (!run({"cp", "-r", "--preserve=mode,timestamps", host(tree).constData(),
                  host(QStringLiteral("out")).constData()}))
            state.SkipWithError("cp failed");
    }
    clearOut("out");
}

void engineDelete(benchmark::State& state, const QString& tree) {
    for (auto _ : state) {
        state.PauseTiming();
        clearOut("out");
        // The copy to be deleted is made and synced outside the timing, so only the delete itself
        // is measured.
        run({"cp", "-r", host(tree).constData(), host(QStringLiteral("out")).constData()});
        sync();
        state.ResumeTiming();
        FileOpEntry entry{0, Folder, QStringLiteral("\\out"), tree, 0};
        DeleteJob job;
        job.entries = std::span(&entry, 1);
        SilentHost silent;
        DeleteWorker(job, silent).run();
        // The run counts as failed unless the worker marked the entry done.
        if (!entry.done)
            state.SkipWithError("delete failed");
    }
    clearOut("out");
}

void rmDelete(benchmark::State& state, const QString& tree) {
    for (auto _ : state) {
        state.PauseTiming();
        clearOut("out");
        run({"cp", "-r", host(tree).constData(), host(QStringLiteral("out")).constData()});
        sync();
        state.ResumeTiming();
        // rm removes only out/<tree>, the same folder the engine deletes.
        if (!run({"rm", "-rf", host(QStringLiteral("out/") + tree).constData()}))
            state.SkipWithError("rm failed");
    }
    clearOut("out");
}

// The console report, then the ratios of our medians to the tools'.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.aggregate_name == "median")
                m_medians.insert(QString::fromStdString(run.run_name.function_name),
                                 run.GetAdjustedRealTime());
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nmedian ratios (ours / tool):\n");
        for (const QString& tree : {QStringLiteral("mixed"), QStringLiteral("small")}) {
            // The names must match those registered in main; a missing median skips the line.
            ratio("copy " + tree, "copy/" + tree + "/engine", "copy/" + tree + "/cp");
            ratio("delete " + tree, "delete/" + tree + "/engine", "delete/" + tree + "/rm");
        }
    }

private:
    void ratio(const QString& label, const QString& ours, const QString& tool) const {
        if (!m_medians.contains(ours) || !m_medians.contains(tool))
            return;
        std::printf("  %-14s %8.1f ms vs %8.1f ms  = %.3fx\n", qPrintable(label), m_medians[ours],
                    m_medians[tool], m_medians[ours] / m_medians[tool]);
    }

    QMap<QString, double> m_medians;
};

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const auto temporary = takeScratchFolder(argc, argv, "bench_fileops", scratch);
    if (!QDir(scratch + "/mixed").exists() && !generateMixed(scratch))
        return 1;
    if (!QDir(scratch + "/small").exists() && !generateSmall(scratch))
        return 1;
    qputenv("TOLVANE_ROOT", QFile::encodeName(scratch));
    DevicePath::resetHostRoot();

    // Each tree gets the same four benchmarks, named copy/<tree>/engine, copy/<tree>/cp,
    // delete/<tree>/engine and delete/<tree>/rm.
    for (const QString& tree : {QStringLiteral("mixed"), QStringLiteral("small")}) {
        const auto add = [&](const QString& name,
                             void (*bench)(benchmark::State&, const QString&)) {
            benchmark::RegisterBenchmark(qPrintable(name), bench, tree)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1)
                ->Repetitions(5)
                ->ReportAggregatesOnly(true);
        };
        add("copy/" + tree + "/engine", engineCopy);
        add("copy/" + tree + "/cp", cpCopy);
        add("delete/" + tree + "/engine", engineDelete);
        add("delete/" + tree + "/rm", rmDelete);
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
