// Counting a folder tree: the contents page's count (folders, files and
// bytes) against the engines' step count (names only) and "du -s".
//
//   bench_contents [FOLDER] [benchmark options]
//
// Counts FOLDER, or (default) a generated tree of 20,000 small files in 200
// folders under a temporary folder in the current folder. The folder is read
// once before timing, so every run counts from the cache.

#include "fileops/countentries.h"
#include "platform/devicepath.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

FileOpEntry counted; // the folder counted, as an entry of the device root
QByteArray hostFolder;

bool generateTree(const QString& root) {
    for (int folder = 0; folder < 200; ++folder) {
        const QString path = root + QStringLiteral("/f%1/g%2").arg(folder / 20).arg(folder);
        if (!QDir().mkpath(path))
            return false;
        for (int file = 0; file < 100; ++file) {
            QFile out(path + QStringLiteral("/file%1.txt").arg(file));
            if (!out.open(QIODevice::WriteOnly))
                return false;
            out.write(QByteArray(file * 37, 'x'));
        }
    }
    return true;
}

void BM_CountContents(benchmark::State& state) {
    EntryTally tally;
    for (auto _ : state)
        tally = CountContents({&counted, 1});
    state.counters["folders"] = double(tally.folders);
    state.counters["files"] = double(tally.files);
    state.counters["MB"] = double(tally.bytes) / (1024.0 * 1024.0);
}

void BM_CountEntries(benchmark::State& state) {
    int steps = 0;
    for (auto _ : state)
        steps = CountEntries({&counted, 1});
    state.counters["steps"] = steps;
}

void BM_DuApparentSize(benchmark::State& state) {
    std::vector<char*> argv{const_cast<char*>("du"), const_cast<char*>("-s"),
                            const_cast<char*>("--apparent-size"), hostFolder.data(), nullptr};
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        pid_t child = 0;
        int status = 0;
        if (posix_spawnp(&child, "du", &quiet, nullptr, argv.data(), environ) != 0 ||
            waitpid(child, &status, 0) != child) {
            state.SkipWithError("du could not run");
            break;
        }
    }
    posix_spawn_file_actions_destroy(&quiet);
}

BENCHMARK(BM_CountContents)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CountEntries)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DuApparentSize)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir generated(QDir::currentPath() + QStringLiteral("/bench_contents-XXXXXX"));
    QString folder;
    if (argc > 1 && !QByteArray(argv[1]).startsWith('-')) {
        folder = QFileInfo(QFile::decodeName(argv[1])).absoluteFilePath();
        --argc;
        ++argv;
    } else {
        folder = generated.path() + QStringLiteral("/tree");
        if (!generated.isValid() || !generateTree(folder)) {
            std::fprintf(stderr, "cannot make the tree to count\n");
            return 1;
        }
    }
    const QFileInfo info(folder);
    qputenv("TOLVANE_ROOT", QFile::encodeName(info.absolutePath()));
    DevicePath::resetHostRoot();
    counted.kind = Folder;
    counted.name = info.fileName();
    hostFolder = QFile::encodeName(folder);
    CountContents({&counted, 1}); // into the cache

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
