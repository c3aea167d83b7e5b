/*
 * Shows one registered extension in four fields and lets the user change its program at once, or
 * rewrite its class's description and parameter template on OK. The extension and program fields
 * are read-only; the other two are filled from m_entry by showEntry(). change() runs
 * ChooseProgram, rescans the page's context and reloads m_entry from the row with the same
 * extension. accept() calls RegisterProgram only when a field differs from m_entry, so changing
 * only the program never writes a second time.
 */
#include "shell/editfiletypedialog.h"

#include "platform/dialogplacement.h"
#include "platform/messages.h"
#include "shell/chooseprogram.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The longest text each field takes, in characters; the other dialogs' text fields use the same
// limit.
constexpr int fieldChars = 259;

// Builds one line edit named after its row. A field that is not editable is disabled, so the
// extension and program are shown but never typed into.
QLineEdit* field(const QString& objectName, bool editable, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(objectName);
    edit->setMaxLength(fieldChars);
    edit->setEnabled(editable);
    return edit;
}

} // namespace

EditFileTypeDialog::EditFileTypeDialog(AssocContext& context, const AssocEntry& entry,
                                       QWidget* owner)
    : QDialog(owner), m_context(context), m_entry(entry),
      m_extension(field(QStringLiteral("Extension"), false, this)),
      m_program(field(QStringLiteral("Application"), false, this)),
      m_description(field(QStringLiteral("RegistName"), true, this)),
      m_template(field(QStringLiteral("Parameter"), true, this)) {
    setWindowTitle(QStringLiteral("Edit settings"));
    auto* changeButton = new QPushButton(QStringLiteral("&Change"), this);
    // Not auto-default, so Return in a field goes to the box's OK button and never to Change.
    changeButton->setAutoDefault(false);
    connect(changeButton, &QPushButton::clicked, this, &EditFileTypeDialog::change);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* program = new QHBoxLayout;
    program->addWidget(m_program, 1);
    program->addWidget(changeButton);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Extension"), m_extension);
    fields->addRow(QStringLiteral("Application"), program);
    fields->addRow(QStringLiteral("RegistName"), m_description);
    fields->addRow(QStringLiteral("Parameter"), m_template);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(buttons);
    setMinimumWidth(400);
    centreOnMainWindow(this, context.owner);

    // The entry holds the extension without its dot, and the field shows it with one: "txt"
    // appears as ".txt".
    m_extension->setText(QLatin1Char('.') + m_entry.extension);
    showEntry();
}

void EditFileTypeDialog::showEntry() {
    m_program->setText(m_entry.programPath);
    m_description->setText(m_entry.description);
    m_template->setText(m_entry.parameterTemplate);
    m_template->setFocus();
}

void EditFileTypeDialog::change() {
    // A context of its own over the same registry, Windows folder and owner, so the page's entries
    // change only through the ScanExtensions call below.
    AssocContext chooser(m_context.registry, m_context.windowsFolder, m_context.owner);
    // An empty folder with a ".ext" name asks about the extension, not a file. The true flag
    // writes the association on OK, and the false flag starts nothing. Any result but 1 leaves the
    // dialog untouched.
    if (ChooseProgram(chooser, QString(), QLatin1Char('.') + m_entry.extension, true, false) != 1)
        return;
    // The association is written already; the page's rows follow after the dialog.
    ScanExtensions(m_context);
    // The first entry whose extension matches, ignoring case, supplies the new program path,
    // class, description and template.
    for (const AssocEntry& entry : m_context.entries) {
        if (entry.extension.compare(m_entry.extension, Qt::CaseInsensitive) == 0) {
            m_entry = entry;
            showEntry();
            return;
        }
    }
    // The extension no longer opens with an existing program: the fields stay
    // as they were, and OK writes them to the class they showed.
    m_template->setFocus();
}

void EditFileTypeDialog::accept() {
    const QString description = m_description->text();
    const QString parameters = m_template->text();
    // An empty description or template puts both fields back to the entry's values, and the dialog
    // stays open.
    if (description.isEmpty() || parameters.isEmpty()) {
        m_description->setText(m_entry.description);
        m_template->setText(m_entry.parameterTemplate);
        m_template->setFocus();
        showStopMessage(
            this,
            QStringLiteral("This folder or file could not be found. Check the path or file name."));
        return;
    }
    // A write goes to the entry's class and keeps its program path and icon file and index.
    if (description != m_entry.description || parameters != m_entry.parameterTemplate)
        RegisterProgram(m_context, m_entry.programPath, m_entry.className, description, parameters,
                        m_entry.iconFile, m_entry.iconIndex);
    QDialog::accept();
}
