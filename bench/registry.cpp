// Speed of the registry's text form: export and import of 20,000 sibling
// keys and of one key 3,000 levels deep.
//
//   bench_registry [benchmark options]
//
// The memory a large value costs is measured on the tool itself by
// registry-memory.sh beside this file.

#include "platform/registry.h"
#include "platform/regtext.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <map>
#include <memory>

namespace {

// Twenty thousand keys side by side under one parent in the wide registry, and a key this many
// levels down, counting the top one, in the deep registry.
constexpr int siblingCount = 20000;
constexpr int depth = 3000;

// One scratch folder for the whole process holds every registry file the benchmarks make; it is
// made on the first call and kept until exit.
QTemporaryDir& workFolder() {
    static QTemporaryDir folder;
    return folder;
}

QString workFile(const QString& name) {
    return workFolder().filePath(name);
}

// A registry file holding `fill`'s keys, made once per name.
Registry& registryWith(const QString& name, void (*fill)(Registry&)) {
    // Registries already filled, keyed by name. A later call with the same name returns the first
    // one and ignores `fill`, so each name must always come with the same filler.
    static std::map<QString, std::unique_ptr<Registry>> made;
    auto& registry = made[name];
    if (!registry) {
        registry = std::make_unique<Registry>(workFile(name + QStringLiteral(".db")));
        // All of the filling runs inside one transaction.
        registry->transaction([&] {
            fill(*registry);
            return true;
        });
    }
    return *registry;
}

void fillWide(Registry& registry) {
    const auto parent = registry.createKey(RegRoot::CurrentUser, QStringLiteral("Wide"));
    for (int index = 0; index < siblingCount; ++index) {
        // Each child is named Key0 to Key19999 and holds its own index as a DWORD value.
        const auto key = registry.createKey(*parent, QStringLiteral("Key%1").arg(index));
        registry.writeDword(*key, QStringLiteral("Index"), std::uint32_t(index));
    }
}

void fillDeep(Registry& registry) {
    // The path is Deep followed by depth - 1 parts of k. With depth 3000 the joined path has 3000
    // levels, and one createKey call makes them all.
    QStringList parts{QStringLiteral("Deep")};
    for (int level = 1; level < depth; ++level)
        parts.append(QStringLiteral("k"));
    const auto key = registry.createKey(RegRoot::CurrentUser, parts.join(QLatin1Char('\\')));
    registry.writeString(*key, QStringLiteral("Bottom"), QStringLiteral("reached"));
}

// Exports into memory once, outside any timing, so the import benchmarks read the very text that
// export writes.
QByteArray exported(Registry& registry, const QString& key) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    exportRegText(registry, key, buffer);
    return buffer.data();
}

void exportBench(benchmark::State& state, Registry& registry, const QString& key) {
    // Writing to /dev/null leaves the cost of producing the text, not of storing it.
    QFile sink(QStringLiteral("/dev/null"));
    sink.open(QIODevice::WriteOnly);
    for (auto _ : state) {
        if (!exportRegText(registry, key, sink).ok)
            state.SkipWithError("export failed");
    }
}

void importBench(benchmark::State& state, const QByteArray& text) {
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Each round imports into a new, empty registry file with its own number, so no import
        // finds keys left by an earlier one. Making that file and loading the buffer fall outside
        // the timing.
        Registry registry(workFile(QStringLiteral("import%1.db").arg(round++)));
        QBuffer buffer;
        buffer.setData(text);
        buffer.open(QIODevice::ReadOnly);
        state.ResumeTiming();
        if (!importRegText(registry, buffer).ok)
            state.SkipWithError("import failed");
    }
}

void BM_ExportWide(benchmark::State& state) {
    exportBench(state, registryWith(QStringLiteral("wide"), fillWide),
                QStringLiteral("HKEY_CURRENT_USER\\Wide"));
}

void BM_ExportDeep(benchmark::State& state) {
    exportBench(state, registryWith(QStringLiteral("deep"), fillDeep),
                QStringLiteral("HKEY_CURRENT_USER\\Deep"));
}

void BM_ImportWide(benchmark::State& state) {
    importBench(state, exported(registryWith(QStringLiteral("wide"), fillWide),
                                QStringLiteral("HKEY_CURRENT_USER\\Wide")));
}

void BM_ImportDeep(benchmark::State& state) {
    importBench(state, exported(registryWith(QStringLiteral("deep"), fillDeep),
                                QStringLiteral("HKEY_CURRENT_USER\\Deep")));
}

BENCHMARK(BM_ExportWide)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ExportDeep)->Unit(benchmark::kMillisecond)->Iterations(3);
// Import runs once, since each iteration adds another registry file; export runs three times on
// the same registry.
BENCHMARK(BM_ImportWide)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ImportDeep)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
