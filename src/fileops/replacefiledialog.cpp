/*
 * Asks whether to replace an existing file. It shows a question worded by the existing file's
 * attributes, then a block per file with icon, size and modification date, then Yes, No, All and
 * Cancel. answerWith records the chosen answer and closes the dialog: accepted for Yes and All,
 * rejected for No and Cancel.
 */
#include "fileops/replacefiledialog.h"

#include "platform/devicefs.h"
#include "platform/devicepath.h"
#include "platform/dialogplacement.h"
#include "platform/shellinfo.h"
#include "view/formats.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Icon, size line and date line of one file, under its label.
void addFileBlock(QGridLayout* grid, int row, const QString& label, const QString& path,
                  QWidget* parent) {
    FindData data;
    // When findData fails, the size and date lines still show their labels, with empty values.
    const bool found = DeviceFs::findData(path, data);
    auto* icon = new QLabel(parent);
    icon->setPixmap(ShellInfo::fileIcon(path).pixmap(32, 32));
    const QString size = found ? formatCount(data.sizeLow) : QString();
    const QString date =
        found
            ? formatDate(FileTimes::localFieldsOf(FileTimes::utcToLocal(data.lastWriteTime)), false)
            : QString();
    // Each block takes three grid rows: the label across both columns, then the icon spanning two
    // rows beside the size and date lines; so the second block starts at row 3.
    grid->addWidget(new QLabel(label, parent), row, 0, 1, 2);
    grid->addWidget(icon, row + 1, 0, 2, 1, Qt::AlignTop);
    grid->addWidget(new QLabel(QStringLiteral("Size : %1 bytes").arg(size), parent), row + 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Modified : %1").arg(date), parent), row + 2, 1);
}

} // namespace

QString ReplaceFileDialog::question(const QString& name, std::uint32_t attributes) {
    // System wins over read-only when both are set; INVALID_FILE_ATTRIBUTES gives the plain
    // question.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_SYSTEM))
        return QStringLiteral("SYSTEM file '%1' already exists.").arg(name);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        return QStringLiteral("this READ-ONLY file '%1' already exists.").arg(name);
    return QStringLiteral("this file '%1' already exists.").arg(name);
}

ReplaceFileDialog::ReplaceFileDialog(const QString& existing, const QString& source,
                                     QWidget* mainWindow, QWidget* owner)
    : QDialog(owner) {
    setWindowTitle(QStringLiteral("Replace existing File?"));
    auto* text = new QLabel(
        question(DevicePath::lastComponent(existing), DeviceFs::attributes(existing)), this);
    text->setWordWrap(true);
    auto* fixedIcon = new QLabel(this);
    fixedIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));

    auto* grid = new QGridLayout;
    addFileBlock(grid, 0, QStringLiteral("From:"), existing, this);
    addFileBlock(grid, 3, QStringLiteral("To:"), source, this);
    grid->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    const struct {
        const char* text;
        ConflictAnswer answer;
    } choices[] = {{"&Yes", ConflictAnswer::Yes},
                   {"&No", ConflictAnswer::No},
                   {"&All", ConflictAnswer::All},
                   {"&Cancel", ConflictAnswer::Cancel}};
    for (const auto& choice : choices) {
        auto* button = new QPushButton(QString::fromLatin1(choice.text), this);
        // Auto-default is off on every button, and only Yes is the default, so Enter answers Yes
        // wherever the focus is.
        button->setAutoDefault(false);
        button->setDefault(choice.answer == ConflictAnswer::Yes);
        const ConflictAnswer answer = choice.answer;
        // Each button's answer is captured by value, so every lambda keeps its own choice.
        connect(button, &QPushButton::clicked, this, [this, answer] { answerWith(answer); });
        buttons->addWidget(button);
    }

    auto* top = new QHBoxLayout;
    top->addWidget(fixedIcon, 0, Qt::AlignTop);
    top->addWidget(text, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    setMinimumWidth(420);
    centreOnMainWindow(this, mainWindow);
}

void ReplaceFileDialog::answerWith(ConflictAnswer answer) {
    m_answer = answer;
    const bool replaces = answer == ConflictAnswer::Yes || answer == ConflictAnswer::All;
    // The result code only separates replacing from not; answer() tells Yes from All and No from
    // Cancel.
    done(replaces ? QDialog::Accepted : QDialog::Rejected);
}
