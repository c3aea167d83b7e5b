/*
 * Asks for a single extension and returns it with a leading dot added when it lacks one. An empty
 * field makes OK act as Cancel, so Accepted always comes with a non-empty newExtension.
 */
#include "shell/newfiletypedialog.h"

#include "platform/dialogplacement.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
// The longest extension the field takes, in characters.
constexpr int extensionChars = 259;
}

NewFileTypeDialog::NewFileTypeDialog(QWidget* owner, const QWidget* mainWindow)
    : QDialog(owner), m_extension(new QLineEdit(this)) {
    setWindowTitle(QStringLiteral("New File Type"));
    m_extension->setObjectName(QStringLiteral("Extension"));
    m_extension->setMaxLength(extensionChars);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Extension"), m_extension);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(buttons);
    setMinimumWidth(280);
    centreOnMainWindow(this, mainWindow);
    m_extension->setFocus();
}

void NewFileTypeDialog::accept() {
    const QString typed = m_extension->text();
    // Nothing typed: closed without effect.
    if (typed.isEmpty()) {
        // Rejecting makes exec return Rejected, so the page does not go on to Choose Program.
        reject();
        return;
    }
    // "txt" and ".txt" both give ".txt".
    m_newExtension = typed.startsWith(QLatin1Char('.')) ? typed : QLatin1Char('.') + typed;
    QDialog::accept();
}
