/*
 * Builds the delete confirmation dialog. Each button stores its ConflictAnswer in m_answer and
 * closes the dialog, accepting it for Yes and All and rejecting it for No and Cancel.
 */
#include "fileops/confirmdeletedialog.h"

#include "platform/dialogplacement.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

ConfirmDeleteDialog::ConfirmDeleteDialog(const QString& prompt, bool opening, QWidget* mainWindow,
                                         QWidget* owner)
    : QDialog(owner) {
    setWindowTitle(QStringLiteral("Confirm File Delete"));
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    auto* text = new QLabel(prompt, this);
    text->setWordWrap(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    const struct {
        const char* text;
        ConflictAnswer answer;
    } choices[] = {{"&Yes", ConflictAnswer::Yes},
                   {"&All", ConflictAnswer::All},
                   {"&No", ConflictAnswer::No},
                   {"&Cancel", ConflictAnswer::Cancel}};
    for (const auto& choice : choices) {
        // Before the run only Yes and No make sense; they keep the right-hand places.
        if (opening &&
            (choice.answer == ConflictAnswer::All || choice.answer == ConflictAnswer::Cancel))
            continue;
        auto* button = new QPushButton(QString::fromLatin1(choice.text), this);
        // No button is auto-default and only Yes is the default, so Enter answers Yes whichever
        // button has focus.
        button->setAutoDefault(false);
        button->setDefault(choice.answer == ConflictAnswer::Yes);
        // The answer is copied into the lambda by value, so each button keeps its own answer.
        const ConflictAnswer answer = choice.answer;
        connect(button, &QPushButton::clicked, this, [this, answer] {
            m_answer = answer;
            const bool deletes = answer == ConflictAnswer::Yes || answer == ConflictAnswer::All;
            // Only m_answer tells All from Yes and Cancel from No; the result code only separates
            // the answers that go ahead from those that do not.
            done(deletes ? QDialog::Accepted : QDialog::Rejected);
        });
        buttons->addWidget(button);
    }

    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addWidget(text, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    setMinimumWidth(380);
    centreOnMainWindow(this, mainWindow);
}
