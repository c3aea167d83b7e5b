/*
 * Asks for the parameter text to open a file with. The caller runs the dialog and reads
 * parameters() after OK. The dialog keeps nothing but its line edit.
 */
#include "shell/parameterdialog.h"

#include "platform/dialogplacement.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QVBoxLayout>

namespace {
constexpr int parameterChars = 259;
}

ParameterDialog::ParameterDialog(const QString& fileName, QWidget* mainWindow)
    : QDialog(mainWindow), m_edit(new QLineEdit(this)) {
    setWindowTitle(QStringLiteral("Specify parameter"));
    auto* icon = new QLabel(this);
    // The current style's question icon at 32 by 32, set at the top beside the wrapped prompt.
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    auto* text =
        new QLabel(QStringLiteral("Input parameter to open file '%1'.").arg(fileName), this);
    // A file name is shown as it is, never read as markup.
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    // The same length limit as the other dialogs' text fields.
    m_edit->setMaxLength(parameterChars);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addWidget(text, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_edit);
    layout->addWidget(buttons);
    setMinimumWidth(360);
    centreOnMainWindow(this, mainWindow);
}

QString ParameterDialog::parameters() const {
    // The text as typed, untrimmed, and possibly empty.
    return m_edit->text();
}
