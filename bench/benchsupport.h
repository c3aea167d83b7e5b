#pragma once

// Small pieces the benchmarks share.

#include <QAbstractEventDispatcher>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// Runs the event loop until it would wait for something to happen.
inline void runUntilIdle() {
    QEventLoop loop;
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                     &loop, &QEventLoop::quit);
    loop.exec();
}

// The folder a benchmark works in: the first argument when it names one
// (taken off the arguments), else a temporary folder named after `program`
// in the current folder, which the returned object removes.
inline std::unique_ptr<QTemporaryDir> takeScratchFolder(int& argc, char**& argv,
                                                        const QString& program, QString& scratch) {
    if (argc >= 2 && argv[1][0] != '-') {
        scratch = QDir(QFile::decodeName(argv[1])).absolutePath();
        argv[1] = argv[0];
        --argc;
        ++argv;
        return nullptr;
    }
    auto temporary =
        std::make_unique<QTemporaryDir>(QDir::currentPath() + "/" + program + "-XXXXXX");
    scratch = temporary->path();
    return temporary;
}
