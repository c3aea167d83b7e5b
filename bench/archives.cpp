// Compressing and extracting a 200 MB mixed tree through our archiver
// libraries against the outside tools.
//
//   bench_archives [SCRATCH] [benchmark options]
//
// Makes the tree "mixed" under SCRATCH (default: a temporary folder in the
// current folder): 1,000 files in 20 folders, 200 MB in all, of text, of
// binary data with repeats, of random bytes, a few of several MB. Then, in
// the same run: ZIP through UnZip against "zip -r -6" and "unzip", LHA
// through Unlha against "jlha a" and "jlha x". Each step starts from a synced
// disk. The report ends with the ratios of the medians and the archive sizes.

#include "archive/archivecommandlines.h"
#include "archive/archiveformat.h"
#include "archive/archivercall.h"
#include "benchsupport.h"
#include "platform/devicepath.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <fcntl.h>
#include <random>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// The spawned tools get this process's environment.
extern char** environ;

namespace {

// Absolute path of the working folder; main sets it before any benchmark runs, and host() and
// run() resolve against it.
QString scratch;

QByteArray host(const QString& name) {
    return QFile::encodeName(scratch + QLatin1Char('/') + name);
}

// Runs a tool in the scratch folder, its output thrown away.
bool run(std::initializer_list<const char*> arguments) {
    std::vector<char*> argv;
    for (const char* argument : arguments)
        argv.push_back(const_cast<char*>(argument));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const QByteArray folder = QFile::encodeName(scratch);
    // The child starts inside scratch, so relative arguments such as "out/theirs.zip" and "mixed"
    // resolve there.
    posix_spawn_file_actions_addchdir_np(&actions, folder.constData());
    // Both standard output and standard error of the tool go to /dev/null.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // A tool that cannot be started counts as failed.
    if (spawned != 0)
        return false;
    int status = 0;
    // Success only when the child exited normally with status 0; death by a signal counts as
    // failure.
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Text made of words, numbers and repeated lines; binary records with
// repeats; plain noise.
QByteArray content(int kind, qint64 size, std::mt19937& random) {
    // 13 words; a line picks 0 to 11 of them, each index drawn over all 13.
    static const char* const words[] = {"archive", "folder",  "Tolvane",  "the",   "of",
                                        "and",     "extract", "compress", "value", "return",
                                        "int",     "{",       "}"};
    QByteArray bytes;
    bytes.reserve(size);
    while (bytes.size() < size) {
        switch (kind) {
        case 0: // text
            // Once more than 2000 bytes exist, about one line in eight also copies up to 20 to 219
            // earlier bytes from within the last 2000, giving repeats a compressor can match.
            if (random() % 8 == 0 && bytes.size() > 2000)
                bytes += bytes.mid(bytes.size() - 1 - random() % 2000, 20 + random() % 200);
            for (int word = int(random() % 12); word > 0; --word)
                bytes += QByteArray(words[random() % std::size(words)]) + ' ';
            bytes += QByteArray::number(int(random() % 100000)) + '\n';
            break;
        // Each 64-byte record has 16 bytes valued 0 to 3, 8 fully random bytes and 40 zero bytes.
        case 1: { // records: a few fields that vary, some that repeat
            QByteArray record(64, '\0');
            for (int i = 0; i < 16; ++i)
                record[i] = char(random() % 4);
            for (int i = 16; i < 24; ++i)
                record[i] = char(random());
            bytes += record;
            break;
        }
        // Noise is added 4096 random bytes per step.
        default:
            for (int i = 0; i < 4096; ++i)
                bytes += char(random());
            break;
        }
    }
    // Each step may pass the requested size, so the result is cut back to exactly size bytes.
    bytes.truncate(size);
    return bytes;
}

bool generateMixed(const QString& root) {
    // A fixed seed gives the same tree on every run, so archive sizes stay comparable between
    // runs.
    std::mt19937 random(2026);
    const qint64 target = 200LL * 1024 * 1024;
    qint64 total = 0;
    for (int i = 0; i < 1000; ++i) {
        // Ordinary files are 4,096 to 204,095 bytes.
        qint64 size = 4096 + qint64(random() % 200000);
        // Files 1, 101, ..., 901 are the ten of 6 MiB each.
        if (i % 100 == 1)
            size = 6LL * 1024 * 1024;
        // The last file makes the total reach 200 MiB, or stays at 4096 bytes if the total already
        // passed it.
        if (i == 999)
            size = std::max<qint64>(target - total, 4096);
        total += size;
        // Half text, a third records, the rest noise (as pictures and archives are).
        const int kind = i % 6 < 3 ? 0 : (i % 6 < 5 ? 1 : 2);
        const QString folder =
            root + QStringLiteral("/mixed/folder%1").arg(i / 50, 2, 10, QChar('0'));
        QDir().mkpath(folder);
        QFile file(folder + QStringLiteral("/file%1.dat").arg(i));
        if (!file.open(QIODevice::WriteOnly) || file.write(content(kind, size, random)) != size)
            return false;
    }
    return true;
}

// Removes and recreates out, then syncs, so each timed step starts empty and does not pay for
// writing back the previous step's data; callers run it with timing paused.
void clearOut() {
    run({"rm", "-rf", host("out").constData()});
    QDir().mkpath(scratch + "/out");
    sync();
}

// Archive sizes by report label, filled after each compress benchmark and printed in
// RatioReporter::Finalize.
QMap<QString, qint64> archiveSizes;

// Format 1 is LHA, any other ZIP. The archive path is a device path, relative to the device root
// that main points at scratch.
void ourCompress(benchmark::State& state, int format) {
    const QString archive =
        QStringLiteral("\\out\\ours") + archiveFormat(format).extension.toLower();
    const QString line = compressCommandLine(archive, QString(),
                                             compressListItem({0, Folder, QString(), "mixed", 0}));
    for (auto _ : state) {
        state.PauseTiming();
        clearOut();
        state.ResumeTiming();
        const ArchiverCall call = callArchiver(archiveFormat(format), line);
        if (call.status != ArchiverCall::Done)
            state.SkipWithError(qPrintable(call.message));
    }
    // The size is taken from the archive left by the last repetition.
    archiveSizes[format == 1 ? "LHA ours" : "ZIP ours"] =
        QFileInfo(host("out/ours" + archiveFormat(format).extension.toLower())).size();
}

void toolCompress(benchmark::State& state, int format) {
    for (auto _ : state) {
        state.PauseTiming();
        clearOut();
        state.ResumeTiming();
        // zip gets -6 to match the library writer's deflate level 6, -r to recurse and -y to store
        // links as links.
        const bool ok = format == 1
                            ? run({"jlha", "a", "out/theirs.lzh", "mixed"})
                            : run({"zip", "-r", "-6", "-q", "-y", "out/theirs.zip", "mixed"});
        if (!ok)
            state.SkipWithError("the tool failed");
    }
    archiveSizes[format == 1 ? "LHA jlha" : "ZIP zip -6"] =
        QFileInfo(host(format == 1 ? "out/theirs.lzh" : "out/theirs.zip")).size();
}

// Extraction starts from the same archive made by our library, kept aside.
void prepareArchive(int format) {
    // The archive sits in scratch, outside out, so clearOut does not remove it; once made it is
    // reused, also by later runs on the same SCRATCH.
    const QString name = "ours" + archiveFormat(format).extension.toLower();
    if (QFileInfo::exists(scratch + "/" + name))
        return;
    QDir().mkpath(scratch + "/out");
    callArchiver(archiveFormat(format),
                 compressCommandLine("\\" + name, QString(),
                                     compressListItem({0, Folder, QString(), "mixed", 0})));
}

void ourExtract(benchmark::State& state, int format) {
    prepareArchive(format);
    const QString line =
        extractCommandLine("\\ours" + archiveFormat(format).extension.toLower(), "\\out\\");
    for (auto _ : state) {
        state.PauseTiming();
        clearOut();
        state.ResumeTiming();
        const ArchiverCall call = callArchiver(archiveFormat(format), line);
        if (call.status != ArchiverCall::Done)
            state.SkipWithError(qPrintable(call.message));
    }
}

void toolExtract(benchmark::State& state, int format) {
    prepareArchive(format);
    for (auto _ : state) {
        state.PauseTiming();
        clearOut();
        state.ResumeTiming();
        // Both tools extract into out, which clearOut has just emptied.
        const bool ok = format == 1 ? run({"jlha", "xw=out", "ours.lzh"})
                                    : run({"unzip", "-q", "ours.zip", "-d", "out"});
        if (!ok)
            state.SkipWithError("the tool failed");
    }
}

// Prints the usual console report, then compares median times and archive sizes.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // Only the median aggregate is kept, keyed by the benchmark name given at
            // registration.
            if (run.aggregate_name == "median")
                m_medians.insert(QString::fromStdString(run.run_name.function_name),
                                 run.GetAdjustedRealTime());
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nmedian ratios (ours / tool):\n");
        // These names must equal those registered in main; a benchmark left out because its tool
        // is missing drops its ratio line.
        ratio("ZIP compress", "zip/compress/ours", "zip/compress/zip -r -6");
        ratio("ZIP extract", "zip/extract/ours", "zip/extract/unzip");
        ratio("LHA compress", "lha/compress/ours", "lha/compress/jlha a");
        ratio("LHA extract", "lha/extract/ours", "lha/extract/jlha x");
        std::printf("\narchive sizes:\n");
        // QMap iterates in key order, so the sizes print sorted by label.
        for (auto it = archiveSizes.cbegin(); it != archiveSizes.cend(); ++it)
            std::printf("  %-12s %12lld bytes\n", qPrintable(it.key()), it.value());
        if (archiveSizes.contains("LHA ours") && archiveSizes.contains("LHA jlha"))
            std::printf("  LHA ours / jlha = %.4f\n",
                        double(archiveSizes["LHA ours"]) / double(archiveSizes["LHA jlha"]));
        if (archiveSizes.contains("ZIP ours") && archiveSizes.contains("ZIP zip -6"))
            std::printf("  ZIP ours / zip -6 = %.4f\n",
                        double(archiveSizes["ZIP ours"]) / double(archiveSizes["ZIP zip -6"]));
    }

private:
    void ratio(const char* label, const QString& ours, const QString& tool) const {
        if (!m_medians.contains(ours) || !m_medians.contains(tool))
            return;
        // Times are in milliseconds, the unit every benchmark is registered with.
        std::printf("  %-13s %9.1f ms vs %9.1f ms  = %.3fx\n", label, m_medians[ours],
                    m_medians[tool], m_medians[ours] / m_medians[tool]);
    }

    QMap<QString, double> m_medians;
};

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    // temporary owns the generated folder, if any, and removes it when main returns.
    const auto temporary = takeScratchFolder(argc, argv, "bench_archives", scratch);
    // The tree is made only when missing, so a reused SCRATCH keeps its earlier tree.
    if (!QDir(scratch + "/mixed").exists() && !generateMixed(scratch))
        return 1;
    // The device root becomes scratch, and the root is re-read after the variable is set, so the
    // device paths of the benchmarks resolve inside scratch.
    qputenv("TOLVANE_ROOT", QFile::encodeName(scratch));
    DevicePath::resetHostRoot();

    // Registers one benchmark, or prints why it is left out when its outside tool is not on the
    // search path.
    const auto add = [](const QString& name, void (*bench)(benchmark::State&, int), int format,
                        const char* tool) {
        if (tool && QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
            std::printf("%s is not installed: %s is left out\n", tool, qPrintable(name));
            return;
        }
        // Each repetition times a single operation; three repetitions give the median used for the
        // ratios.
        benchmark::RegisterBenchmark(qPrintable(name), bench, format)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(3)
            ->ReportAggregatesOnly(true);
    };
    // Format 2 goes down the ZIP branches of the benchmarks, 1 down the LHA ones.
    add("zip/compress/ours", ourCompress, 2, nullptr);
    add("zip/compress/zip -r -6", toolCompress, 2, "zip");
    add("zip/extract/ours", ourExtract, 2, nullptr);
    add("zip/extract/unzip", toolExtract, 2, "unzip");
    add("lha/compress/ours", ourCompress, 1, nullptr);
    add("lha/compress/jlha a", toolCompress, 1, "jlha");
    add("lha/extract/ours", ourExtract, 1, nullptr);
    add("lha/extract/jlha x", toolExtract, 1, "jlha");
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
