// Listing speed and memory of the folder list.
//
//   bench_listing --generate DIR        makes DIR/1000, DIR/10000 and DIR/100000
//   bench_listing FOLDER [benchmark options]
//
// Lists FOLDER through the list pane's real path (records made, sorted, status
// texts computed, no window) and, for comparison in the same run, runs "ls -l"
// on it, which also reads every entry's details and sorts by name, and the
// stat floor: "find -maxdepth 1 -printf" with size, time and mode, one look
// per entry and nothing else. Then it sorts the listed records in each of
// the four orders, and prints the listing's ratios to "ls -l" and the floor.

#include "samerun.h"

#include "app/statusbar.h"
#include "platform/devicepath.h"
#include "platform/registry.h"
#include "view/folderview.h"
#include "view/sortorder.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <sys/resource.h>

namespace {

QString benchFolder;

int generate(const QString& base) {
    for (int count : {1000, 10000, 100000}) {
        const QString folder = base + QLatin1Char('/') + QString::number(count);
        QDir().mkpath(folder);
        for (int i = 0; i < count; ++i) {
            QFile file(folder + QString::asprintf("/entry%06d.%s", i, i % 3 ? "txt" : "dat"));
            if (!file.open(QIODevice::WriteOnly))
                return 1;
            file.write(QByteArray(i % 4096, 'x'));
        }
        std::printf("%s: %d files\n", qPrintable(folder), count);
    }
    return 0;
}

long peakResidentKb() {
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Heap bytes a fresh list pane holds for one listing of the folder, and the
// part of it that is the names' own storage.
std::pair<size_t, size_t> heldBytes(Registry& registry) {
    // Large blocks (the records of a big folder) are mapped apart from the heap.
    const auto inUse = [] {
        const struct mallinfo2 info = mallinfo2();
        return info.uordblks + info.hblkhd;
    };
    const size_t before = inUse();
    FolderView view(registry);
    view.list(QString(), 1);
    const size_t held = inUse() - before;
    size_t names = 0;
    for (int row = 0; row < view.model().size(); ++row)
        names += sizeof(QArrayData) + size_t(view.model().item(row).name.size() + 1) * 2;
    return {held, names};
}

void listFolder(benchmark::State& state) {
    QTemporaryDir scratch;
    Registry registry(scratch.path() + QStringLiteral("/registry.db"));
    FolderView view(registry);
    StatusBar status;
    view.setStatusDisplay(&status);
    for (auto _ : state) {
        view.list(QString(), 1);
        benchmark::DoNotOptimize(view.model().size());
    }
    const auto [held, names] = heldBytes(registry);
    const double entries = std::max(1, view.model().size());
    state.counters["entries"] = view.model().size();
    state.counters["bytes_per_entry"] = double(held) / entries;
    state.counters["bytes_per_entry_beyond_names"] = double(held - std::min(held, names)) / entries;
    state.counters["peak_rss_MB"] = double(peakResidentKb()) / 1024;
}

void lsLong(benchmark::State& state) {
    runCommand(state, "ls -l " + shellQuoted(QFile::encodeName(benchFolder).toStdString()));
}

void statFloor(benchmark::State& state) {
    runCommand(state, "find " + shellQuoted(QFile::encodeName(benchFolder).toStdString()) +
                          " -maxdepth 1 -printf '%s %T@ %m\\n'");
}

// Sorts the listed records by the argument's key, from the order of another
// key each time, as a click on a column header does.
void sortBy(benchmark::State& state) {
    const std::int32_t key = std::int32_t(state.range(0));
    const std::int32_t from = key == SortByName ? SortByDate : SortByName;
    const auto order = [](std::int32_t by) {
        return
            [by](const FileItem& a, const FileItem& b) { return compareItems(a, b, by, true) < 0; };
    };
    QTemporaryDir scratch;
    Registry registry(scratch.path() + QStringLiteral("/registry.db"));
    FolderView view(registry);
    view.list(QString(), 1);
    for (auto _ : state) {
        state.PauseTiming();
        view.model().sortRows(order(from));
        state.ResumeTiming();
        view.model().sortRows(order(key));
    }
    state.counters["entries"] = view.model().size();
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc >= 3 && QByteArray(argv[1]) == "--generate")
        return generate(QFile::decodeName(argv[2]));
    if (argc < 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: bench_listing FOLDER [benchmark options]\n"
                             "       bench_listing --generate DIR\n");
        return 2;
    }
    benchFolder = QDir(QFile::decodeName(argv[1])).absolutePath();
    qputenv("TOLVANE_ROOT", QFile::encodeName(benchFolder));
    DevicePath::resetHostRoot();

    benchmark::RegisterBenchmark("list", listFolder)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ls -l", lsLong)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("stat floor", statFloor)->Unit(benchmark::kMillisecond);
    const std::pair<const char*, SortKey> sorts[] = {{"sort by name", SortByName},
                                                     {"sort by type", SortByType},
                                                     {"sort by size", SortBySize},
                                                     {"sort by date", SortByDate}};
    for (const auto& [name, key] : sorts)
        benchmark::RegisterBenchmark(name, sortBy)->Arg(key)->Unit(benchmark::kMillisecond);
    int benchArgc = argc - 1;
    argv[1] = argv[0];
    benchmark::Initialize(&benchArgc, argv + 1);
    SameRunReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios({"list", "ls -l", "stat floor"}, {"ls -l", "stat floor"});
    benchmark::Shutdown();
    return 0;
}
