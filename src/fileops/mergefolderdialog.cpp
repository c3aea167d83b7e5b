/*
 * Builds the Yes/No question for a target folder that already exists, and records Yes only when
 * its button is pressed. The answer starts as No, so No, Escape and closing the window all leave
 * it at No. The question names the folder and its parent, and uses the root's display name when
 * the folder has no parent.
 */
#include "fileops/mergefolderdialog.h"

#include "platform/devicepath.h"
#include "platform/dialogplacement.h"
#include "view/rootdisplayname.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

QString MergeFolderDialog::question(const QString& path) {
    const QString parent = DevicePath::parentOf(path);
    // A path with an empty parent is named against the root's display name instead of a parent
    // folder's name.
    const QString parentName =
        parent.isEmpty() ? RootDisplayName() : DevicePath::lastComponent(parent);
    return QStringLiteral("In '%1', a folder called '%2' already exists.")
        .arg(parentName, DevicePath::lastComponent(path));
}

MergeFolderDialog::MergeFolderDialog(const QString& existing, QWidget* mainWindow, QWidget* owner)
    : QDialog(owner) {
    setWindowTitle(QStringLiteral("Replace existing Folder?"));
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_DirIcon).pixmap(32, 32));
    auto* text = new QLabel(question(existing), this);
    text->setWordWrap(true);
    auto* fixedText =
        new QLabel(QStringLiteral("Replace all Files with the same name in this folder?"), this);
    fixedText->setWordWrap(true);
    auto* yes = new QPushButton(QStringLiteral("&Yes"), this);
    auto* no = new QPushButton(QStringLiteral("&No"), this);
    // Yes is the default button, so Enter goes on into the folder; No is kept from becoming the
    // default when it takes focus.
    yes->setDefault(true);
    no->setAutoDefault(false);
    // Only this handler writes m_answer; No rejects without touching it, leaving the initial No.
    connect(yes, &QPushButton::clicked, this, [this] {
        m_answer = ConflictAnswer::Yes;
        accept();
    });
    connect(no, &QPushButton::clicked, this, &QDialog::reject);

    auto* texts = new QVBoxLayout;
    texts->addWidget(text);
    texts->addWidget(fixedText);
    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addLayout(texts, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(yes);
    buttons->addWidget(no);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    setMinimumWidth(340);
    // The dialog is placed over the main window, while `owner` stays its parent.
    centreOnMainWindow(this, mainWindow);
}
