/*
 * Splits file names at their last dot through one shared scan, giving both string and view
 * results, and builds numbered names for new folders.
 */
#include "platform/filenames.h"

namespace {
// A plain loop: sorting by type asks this twice per comparison.
qsizetype extensionDot(QStringView name) {
    // Stops before index 0, so ".profile" gives -1 (no extension) and "a.b.c" gives 3 (extension
    // ".c").
    for (qsizetype i = name.size() - 1; i > 0; --i) {
        if (name[i] == u'.')
            return i;
    }
    return -1;
}
} // namespace

QString extensionOf(const QString& name) {
    const qsizetype dot = extensionDot(name);
    return dot < 0 ? QString() : name.mid(dot);
}

QStringView extensionView(QStringView name) {
    const qsizetype dot = extensionDot(name);
    return dot < 0 ? QStringView() : name.mid(dot);
}

QString withoutExtension(const QString& name) {
    const qsizetype dot = extensionDot(name);
    return dot < 0 ? name : name.left(dot);
}

QString newFolderName(int attempt) {
    const QString base = QStringLiteral("New Folder");
    return attempt == 1 ? base : QStringLiteral("%1(%2)").arg(base).arg(attempt);
}
