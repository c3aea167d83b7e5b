// Command-line access to the settings registry: export it as text for
// inspection or backup, and import such text back.

#include "platform/regtext.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

namespace {

int usage() {
    QTextStream(stderr) << "usage: tolvane-reg export [KEY]\n"
                           "       tolvane-reg import FILE\n"
                           "KEY is written like HKEY_CURRENT_USER\\Software\\Marrowby\n";
    return 2;
}

int exportCommand(Registry& registry, const QString& key) {
    const auto text = exportRegText(registry, key);
    if (!text) {
        QTextStream(stderr) << "tolvane-reg: key not found: " << key << '\n';
        return 1;
    }
    QTextStream out(stdout);
    out << *text;
    return 0;
}

int importCommand(Registry& registry, const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        QTextStream(stderr) << "tolvane-reg: cannot read " << fileName << ": " << file.errorString()
                            << '\n';
        return 1;
    }
    // UTF-8 or, with a byte-order mark, UTF-16.
    QTextStream in(&file);
    in.setAutoDetectUnicode(true);
    const RegImportResult result = importRegText(registry, in.readAll());
    if (!result.ok) {
        QTextStream(stderr) << "tolvane-reg: " << fileName;
        if (result.line > 0)
            QTextStream(stderr) << ':' << result.line;
        QTextStream(stderr) << ": " << result.error << "; nothing was imported\n";
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || args.size() > 2)
        return usage();

    Registry& registry = Registry::global();
    if (!registry.isUsable()) {
        QTextStream(stderr) << "tolvane-reg: cannot open the registry " << Registry::defaultFile()
                            << '\n';
        return 1;
    }
    if (args[0] == QLatin1String("export"))
        return exportCommand(registry, args.value(1));
    if (args[0] == QLatin1String("import") && args.size() == 2)
        return importCommand(registry, args[1]);
    return usage();
}
