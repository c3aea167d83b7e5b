#include "fileops/namerules.h"

#include "platform/messages.h"

namespace {

// The double quote is allowed here; the file system may still refuse it.
const QString refusedCharacters = QStringLiteral("\\/:,;*?<>|");

} // namespace

bool hasRefusedNameCharacter(const QString& name) {
    for (const QChar c : refusedCharacters) {
        if (name.contains(c))
            return true;
    }
    return false;
}

void showRefusedNameMessage(QWidget* owner) {
    showStopMessage(owner, QStringLiteral("A filename cannot contain these characters:\n\n") +
                               refusedCharacters);
}
