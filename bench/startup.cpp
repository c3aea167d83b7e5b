// From start to the first painted list of a large folder.
//
//   bench_startup FOLDER [benchmark options]
//
// The device root is FOLDER's parent. "start" makes the main window on FOLDER
// as the program does when it is started with it (registry, settings, panes,
// the first listing, the tree) on the offscreen platform, and processes events
// until the list has painted and nothing is left to do. "ls -l" on FOLDER runs
// in the same run, and the ratio between the two is printed. What happens
// before the program's own code (loading the process, starting Qt) is not in
// the figure. The tree shows FOLDER's siblings too: a sibling holding a great
// many files and no folder is read in full to learn that it has no subfolder,
// so it adds to the figure. The first iteration of a process is the one a user
// waits for; run with --benchmark_min_time=1x to see it alone.

#include "benchsupport.h"
#include "samerun.h"

#include "app/appframe.h"
#include "app/systemfolders.h"
#include "common/appsettings.h"
#include "platform/devicepath.h"
#include "platform/registry.h"
#include "view/folderlistwindow.h"
#include "view/folderview.h"

#include <QAbstractEventDispatcher>
#include <QAbstractItemView>
#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QTemporaryDir>

#include <memory>

namespace {

QString startPath; // the device path of the folder to show
QString hostFolder;
QtMessageHandler defaultHandler = nullptr;

// The offscreen platform warns about every window it cannot size.
void dropSizeHintWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (!text.contains(QLatin1String("propagateSizeHints")))
        defaultHandler(type, context, text);
}

// Notes the first paint of the list's rows.
class ListPaintWatch : public QObject {
public:
    explicit ListPaintWatch(FolderView& view) : m_view(view) { qApp->installEventFilter(this); }
    ~ListPaintWatch() override { qApp->removeEventFilter(this); }
    bool painted() const { return m_painted; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && m_view.window() &&
            watched == m_view.window()->currentView()->viewport() && m_view.model().size() > 0)
            m_painted = true;
        return false;
    }

private:
    FolderView& m_view;
    bool m_painted = false;
};

struct Window {
    QTemporaryDir scratch;
    Registry registry{scratch.path() + QStringLiteral("/registry.db")};
    AppSettings settings;
    std::unique_ptr<AppFrame> frame;
};

void start(benchmark::State& state) {
    bool painted = true;
    for (auto _ : state) {
        auto window = std::make_unique<Window>();
        setDefaultPaths(window->settings);
        loadAppSettings(window->registry, window->settings);
        window->frame = std::make_unique<AppFrame>(window->registry, window->settings, startPath);
        ListPaintWatch watch(window->frame->folderView());
        window->frame->createPanes();
        for (int round = 0; round < 100 && !watch.painted(); ++round)
            runUntilIdle();
        runUntilIdle();
        painted = painted && watch.painted();
        state.PauseTiming();
        state.counters["entries"] = window->frame->folderView().model().size();
        window.reset();
        runUntilIdle();
        state.ResumeTiming();
    }
    if (!painted)
        state.SkipWithError("the list never painted");
}

void lsLong(benchmark::State& state) {
    runCommand(state, "ls -l " + shellQuoted(QFile::encodeName(hostFolder).toStdString()));
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    defaultHandler = qInstallMessageHandler(dropSizeHintWarnings);
    QApplication app(argc, argv);
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor"))
        QIcon::setThemeName(QStringLiteral("Adwaita"));
    if (argc < 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: bench_startup FOLDER [benchmark options]\n");
        return 2;
    }
    const QFileInfo folder(QFile::decodeName(argv[1]));
    hostFolder = folder.absoluteFilePath();
    qputenv("TOLVANE_ROOT", QFile::encodeName(folder.absolutePath()));
    DevicePath::resetHostRoot();
    startPath = QLatin1Char('\\') + folder.fileName();

    benchmark::RegisterBenchmark("start", start)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ls -l", lsLong)->Unit(benchmark::kMillisecond);
    int benchArgc = argc - 1;
    argv[1] = argv[0];
    benchmark::Initialize(&benchArgc, argv + 1);
    SameRunReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios({"start", "ls -l"}, {"ls -l"});
    benchmark::Shutdown();
    return 0;
}
