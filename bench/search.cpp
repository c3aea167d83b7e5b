// File search over a large tree: a name search against "find -iname", and a
// text search against "grep -rlF" (case sensitive) and "grep -rliF" (not),
// in the same run.
//
//   bench_search [FOLDER] [benchmark options]
//
// Searches FOLDER, by default /work/perf-data/search; when it is missing it
// is made first: 100,000 text files (500 MB) in 1,000 folders three levels
// deep, one file in a hundred holding the text looked for. The tree is
// searched once before timing, so every run reads from the cache.

#include "platform/devicepath.h"
#include "samerun.h"
#include "search/matchname.h"
#include "search/runsearch.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <random>
#include <string>

namespace {

// With fanOut 10 on three levels there are 1,000 folders. At 100 files each that makes 100,000
// files, and sizes drawn from 0 to twice averageSize give the header's 500 MB.
constexpr int filesPerFolder = 100;
constexpr int fanOut = 10; // folders per level, three levels
constexpr int averageSize = 5000;
const char* const namePattern = "*report*.txt";
// text is searched case sensitive. foldedText, its lower-case form, is searched without regard to
// case both by this program and by grep -i.
const char* const text = "Zanzibar Quay";
const char* const foldedText = "zanzibar quay";

std::string treeFolder;

// Mixed-case words and extensions, such as Report and TXT, give names whose case differs from the
// pattern; find -iname still matches them.
const char* const nameWords[] = {"report",  "notes", "draft",  "letter", "invoice", "summary",
                                 "minutes", "plan",  "budget", "memo",   "list",    "log",
                                 "Report",  "todo",  "agenda", "review"};
const char* const extensions[] = {"txt", "log", "csv", "md", "TXT"};
// Some words, such as Zanzi, Zanzib and Quays, are pieces or variants of the text searched for, so
// ordinary content holds partial matches.
const char* const textWords[] = {
    "the",     "of",      "and",   "a",      "to",      "in",     "is",     "you",
    "that",    "it",      "he",    "was",    "for",     "on",     "are",    "as",
    "with",    "his",     "they",  "at",     "be",      "this",   "have",   "from",
    "or",      "one",     "had",   "by",     "word",    "but",    "not",    "what",
    "quarter", "zone",    "quay",  "Zanzi",  "bar",     "number", "system", "report",
    "market",  "harbour", "ship",  "cargo",  "invoice", "total",  "amount", "date",
    "station", "line",    "river", "bridge", "north",   "south",  "Zanzib", "Quays"};

bool generateTree(const QString& root) {
    // A fixed seed makes every generated tree the same, in file names, sizes and contents alike.
    std::mt19937 random(20261215);
    std::uniform_int_distribution<int> sizes(0, 2 * averageSize);
    std::uniform_int_distribution<int> words(0, std::size(textWords) - 1);
    int file = 0;
    for (int a = 0; a < fanOut; ++a) {
        for (int b = 0; b < fanOut; ++b) {
            for (int c = 0; c < fanOut; ++c) {
                const QString folder =
                    root + QStringLiteral("/dept%1/year%2/box%3").arg(a).arg(b).arg(c);
                if (!QDir().mkpath(folder))
                    return false;
                // file counts across all folders, so names are unique over the tree and the
                // planting rule below picks every hundredth file overall.
                for (int f = 0; f < filesPerFolder; ++f, ++file) {
                    const QString name = QStringLiteral("%1_%2.%3")
                                             .arg(nameWords[random() % std::size(nameWords)])
                                             .arg(file)
                                             .arg(extensions[random() % std::size(extensions)]);
                    std::string content;
                    const std::size_t size = std::size_t(sizes(random));
                    // Words are appended until the content reaches the drawn size, each followed
                    // by a space or, about one time in twelve, a newline. The last word is then
                    // cut to the exact size, and a size of 0 gives an empty file.
                    while (content.size() < size) {
                        content += textWords[words(random)];
                        content += random() % 12 == 0 ? '\n' : ' ';
                    }
                    content.resize(size);
                    // Files 7, 107, 207 and so on get the phrase written over 13 bytes, the text's
                    // length, at a random offset. Those with file % 200 == 7, such as 7 and 207,
                    // get the exact case; the rest, such as 107, get the upper-case form. The size
                    // check keeps the offset range above zero and leaves room for the phrase.
                    if (file % 100 == 7 && size > 20) {
                        const std::size_t at = random() % (size - 20);
                        content.replace(at, 13, file % 200 == 7 ? text : "ZANZIBAR QUAY");
                    }
                    QFile out(folder + QLatin1Char('/') + name);
                    // A folder or file that cannot be made or fully written stops generation with
                    // false.
                    if (!out.open(QIODevice::WriteOnly) ||
                        out.write(content.data(), qint64(content.size())) != qint64(content.size()))
                        return false;
                }
            }
        }
    }
    return true;
}

SearchCriteria criteriaFor(const QString& pattern, const QString& wanted, bool caseSensitive) {
    SearchCriteria criteria;
    criteria.subfolders = true;
    // Only the name pattern goes through foldName. The text is kept as given, and case is left to
    // caseSensitive.
    criteria.namePattern = foldName(pattern);
    criteria.text = wanted;
    criteria.caseSensitive = caseSensitive;
    return criteria;
}

// One results list serves all iterations, and the found counter reports its size after the last
// one.
void search(benchmark::State& state, const SearchCriteria& criteria) {
    SearchResultList results;
    for (auto _ : state)
        RunSearch(criteria, results);
    state.counters["found"] = double(results.size());
}

void BM_NameSearch(benchmark::State& state) {
    // An empty text makes this a name-only search; the text searches below pass an empty pattern
    // instead.
    search(state, criteriaFor(namePattern, {}, true));
}

void BM_FindIname(benchmark::State& state) {
    runCommand(state, "find " + shellQuoted(treeFolder) + " -iname " + shellQuoted(namePattern));
}

void BM_TextSearch(benchmark::State& state) {
    search(state, criteriaFor({}, text, true));
}

void BM_GrepF(benchmark::State& state) {
    runCommand(state, "grep -rlF " + shellQuoted(text) + ' ' + shellQuoted(treeFolder));
}

void BM_TextSearchFolded(benchmark::State& state) {
    search(state, criteriaFor({}, foldedText, false));
}

void BM_GrepIF(benchmark::State& state) {
    runCommand(state, "grep -rliF " + shellQuoted(foldedText) + ' ' + shellQuoted(treeFolder));
}

BENCHMARK(BM_NameSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindIname)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrepF)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextSearchFolded)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrepIF)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QString folder = QStringLiteral("/work/perf-data/search");
    // A first argument that does not start with a dash is the folder. It is taken off the argument
    // list so that only benchmark options reach Initialize.
    if (argc > 1 && !QByteArray(argv[1]).startsWith('-')) {
        folder = QFileInfo(QFile::decodeName(argv[1])).absoluteFilePath();
        --argc;
        ++argv;
    }
    // An existing path is used as it stands, without checking that it holds the generated tree.
    if (!QFileInfo::exists(folder)) {
        std::printf("making the tree in %s...\n", qPrintable(folder));
        if (!generateTree(folder)) {
            std::fprintf(stderr, "cannot make the tree to search\n");
            return 1;
        }
    }
    // The tree path is kept in the system's file name encoding for the shell commands, and the
    // device root is pointed at the tree.
    treeFolder = QFile::encodeName(folder).toStdString();
    qputenv("TOLVANE_ROOT", QFile::encodeName(folder));
    DevicePath::resetHostRoot();
    SearchResultList warm;
    RunSearch(criteriaFor({}, text, true), warm); // into the cache

    benchmark::Initialize(&argc, argv);
    SameRunReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Each search is compared only with its own shell counterpart.
    reporter.printRatios({"BM_NameSearch"}, {"BM_FindIname"});
    reporter.printRatios({"BM_TextSearch"}, {"BM_GrepF"});
    reporter.printRatios({"BM_TextSearchFolded"}, {"BM_GrepIF"});
    benchmark::Shutdown();
    return 0;
}
