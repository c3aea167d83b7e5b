/*
 * Builds the rename dialog: a read-only field shows the old name above an editable field that
 * starts with the same name, and OK and Cancel are wired to accept and reject. The dialog is owned
 * by `parent` but centred on `mainWindow`. The caller reads the typed text through newName() once
 * the dialog has ended.
 */
#include "tree/renamefolderdialog.h"

#include "platform/devicepath.h"
#include "platform/dialogplacement.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

RenameFolderDialog::RenameFolderDialog(const QString& oldName, QWidget* mainWindow, QWidget* parent)
    : QDialog(parent), m_newName(new QLineEdit(oldName, this)) {
    setWindowTitle(QStringLiteral("Rename folder"));
    auto* oldField = new QLineEdit(oldName, this);
    oldField->setReadOnly(true);
    // The new name may hold up to DevicePath::maxLength + 1 characters.
    m_newName->setMaxLength(DevicePath::maxLength + 1);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Old Name : "), oldField);
    form->addRow(QStringLiteral("New Name : "), m_newName);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    setMinimumWidth(320);
    // Focus and full selection are set last, so the first key typed replaces the whole old name.
    m_newName->setFocus();
    m_newName->selectAll();
    // Sized to its layout before centring, so the centring uses the final size.
    adjustSize();
    centreOnMainWindow(this, mainWindow);
}

QString RenameFolderDialog::newName() const {
    return m_newName->text();
}
