// How long the main window takes to answer when it shows a large folder.
//
//   bench_browsing --generate DIR        makes DIR/folders20000 and DIR/folders100000
//                                        (that many empty subfolders) and DIR/selflink
//                                        (a folder holding a link to itself)
//   bench_browsing FOLDER [benchmark options]
//
// The device root is FOLDER's parent. "open" starts the whole window on FOLDER,
// as the program does when it is started with that folder, tree and list
// shown; "list again" lists FOLDER once more in the open window, as Refresh
// and the history do, in each presentation; "open in tree" is "open" followed by the user opening
// FOLDER's item in the tree, which shows its subfolders. Each time runs until the event loop has
// nothing left to do, so the list is laid out and painted.

#include "app/appframe.h"
#include "app/systemfolders.h"
#include "benchsupport.h"
#include "common/appsettings.h"
#include "common/commandids.h"
#include "platform/devicepath.h"
#include "platform/registry.h"
#include "tree/foldertree.h"

#include <benchmark/benchmark.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <string>

namespace {

QString startPath; // the device path of the folder to show
QtMessageHandler defaultHandler = nullptr;

int generate(const QString& base) {
    for (int count : {20000, 100000}) {
        const QString folder = base + QStringLiteral("/folders%1").arg(count);
        for (int i = 0; i < count; ++i) {
            if (!QDir().mkpath(folder + QString::asprintf("/folder%06d", i)))
                return 1;
        }
        std::printf("%s: %d empty subfolders\n", qPrintable(folder), count);
    }
    const QString looped = base + QStringLiteral("/selflink");
    if (!QDir().mkpath(looped))
        return 1;
    QFile::link(QStringLiteral("."), looped + QStringLiteral("/self"));
    std::printf("%s: a link to itself\n", qPrintable(looped));
    return 0;
}

// The offscreen platform warns about every window it cannot size.
void dropSizeHintWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (!text.contains(QLatin1String("propagateSizeHints")))
        defaultHandler(type, context, text);
}

// A main window as the program makes it, on a registry of its own.
struct Window {
    QTemporaryDir scratch;
    Registry registry{scratch.path() + QStringLiteral("/registry.db")};
    AppSettings settings;
    std::unique_ptr<AppFrame> frame;

    Window() {
        setDefaultPaths(settings);
        loadAppSettings(registry, settings);
        frame = std::make_unique<AppFrame>(registry, settings, startPath);
    }
};

void open(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<Window>();
        state.ResumeTiming();
        window->frame->createPanes();
        runUntilIdle();
        state.PauseTiming();
        window.reset();
        runUntilIdle();
        state.ResumeTiming();
    }
}

void openInTree(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<Window>();
        state.ResumeTiming();
        window->frame->createPanes();
        window->frame->treePane()->currentItem()->setExpanded(true);
        runUntilIdle();
        state.PauseTiming();
        window.reset();
        runUntilIdle();
        state.ResumeTiming();
    }
}

// The argument is the command of the presentation to list in.
void listAgain(benchmark::State& state) {
    Window window;
    window.frame->createPanes();
    window.frame->folderView().setViewStyle(int(state.range(0)));
    runUntilIdle();
    for (auto _ : state) {
        window.frame->folderView().list(startPath, 1);
        runUntilIdle();
    }
    state.counters["entries"] = window.frame->folderView().model().size();
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    defaultHandler = qInstallMessageHandler(dropSizeHintWarnings);
    QApplication app(argc, argv);
    // The icons the program itself uses outside a desktop session.
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor"))
        QIcon::setThemeName(QStringLiteral("Adwaita"));
    if (argc >= 3 && QByteArray(argv[1]) == "--generate")
        return generate(QFile::decodeName(argv[2]));
    if (argc < 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: bench_browsing FOLDER [benchmark options]\n"
                             "       bench_browsing --generate DIR\n");
        return 2;
    }
    const QFileInfo folder(QFile::decodeName(argv[1]));
    qputenv("TOLVANE_ROOT", QFile::encodeName(folder.absolutePath()));
    DevicePath::resetHostRoot();
    startPath = QLatin1Char('\\') + folder.fileName();

    benchmark::RegisterBenchmark("open", open)->Unit(benchmark::kMillisecond);
    const std::pair<const char*, int> presentations[] = {{"details", CmdViewDetailed},
                                                         {"large icons", CmdViewLarge},
                                                         {"small icons", CmdViewMedium},
                                                         {"list", CmdViewSmall}};
    for (const auto& [name, command] : presentations) {
        benchmark::RegisterBenchmark((std::string("list again, ") + name).c_str(), listAgain)
            ->Arg(command)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("open in tree", openInTree)->Unit(benchmark::kMillisecond);
    int benchArgc = argc - 1;
    argv[1] = argv[0];
    benchmark::Initialize(&benchArgc, argv + 1);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
