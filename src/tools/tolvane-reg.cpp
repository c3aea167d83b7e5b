// Command-line access to the settings registry: export it as text for
// inspection or backup, and import such text back.

#include "platform/regtext.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

namespace {

// Prints the two accepted forms to standard error and returns 2, which keeps a malformed command
// line apart from the failures that return 1.
int usage() {
    QTextStream(stderr) << "usage: tolvane-reg export [KEY]\n"
                           "       tolvane-reg import FILE\n"
                           "KEY is written like HKEY_CURRENT_USER\\Software\\Marrowby\n";
    return 2;
}

int exportCommand(Registry& registry, const QString& key) {
    QFile out;
    // Wraps the already open standard output, so exportRegText can write to it as to any device.
    if (!out.open(stdout, QIODevice::WriteOnly)) {
        QTextStream(stderr) << "tolvane-reg: cannot write to standard output\n";
        return 1;
    }
    const RegExportResult result = exportRegText(registry, key, out);
    if (!result.ok) {
        QTextStream(stderr) << "tolvane-reg: " << result.error << '\n';
        return 1;
    }
    return 0;
}

int importCommand(Registry& registry, const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        QTextStream(stderr) << "tolvane-reg: cannot read " << fileName << ": " << file.errorString()
                            << '\n';
        return 1;
    }
    // A failed result may carry a line number; only a positive one is printed, as FILE:LINE.
    const RegImportResult result = importRegText(registry, file);
    if (!result.ok) {
        QTextStream err(stderr);
        err << "tolvane-reg: " << fileName;
        if (result.line > 0)
            err << ':' << result.line;
        err << ": " << result.error << "; nothing was imported\n";
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    // One or two words after the program name: "export" alone passes an empty key through
    // args.value(1), and "import" needs its file as the second word.
    if (args.isEmpty() || args.size() > 2)
        return usage();

    // An unusable registry has already said why on standard error.
    Registry& registry = Registry::global();
    // The registry is checked before the command word, so a bad registry gives 1 even for a
    // command that would only print usage.
    if (!registry.isUsable())
        return 1;
    if (args[0] == QLatin1String("export"))
        return exportCommand(registry, args.value(1));
    if (args[0] == QLatin1String("import") && args.size() == 2)
        return importCommand(registry, args[1]);
    return usage();
}
