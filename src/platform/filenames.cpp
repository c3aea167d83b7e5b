#include "platform/filenames.h"

namespace {
qsizetype extensionDot(const QString& name) {
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? dot : -1;
}
} // namespace

QString extensionOf(const QString& name) {
    const qsizetype dot = extensionDot(name);
    return dot < 0 ? QString() : name.mid(dot);
}

QString withoutExtension(const QString& name) {
    const qsizetype dot = extensionDot(name);
    return dot < 0 ? name : name.left(dot);
}

QString newFolderName(int attempt) {
    const QString base = QStringLiteral("New Folder");
    return attempt == 1 ? base : QStringLiteral("%1(%2)").arg(base).arg(attempt);
}
