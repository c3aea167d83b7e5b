#pragma once

#include "shell/associations.h"

#include <QDialog>

class QLineEdit;

// "Edit settings" of one registered extension: its program (changed through
// Choose Program at once), and its class's description and parameters,
// written on OK. Neither may be left empty.
class EditFileTypeDialog : public QDialog {
    Q_OBJECT
public:
    // `context` is the page's; its entries are read again after a change.
    EditFileTypeDialog(AssocContext& context, const AssocEntry& entry, QWidget* owner);

    void accept() override;

private:
    void change();
    void showEntry();

    AssocContext& m_context;
    AssocEntry m_entry;
    QLineEdit* m_extension;
    QLineEdit* m_program;
    QLineEdit* m_description;
    QLineEdit* m_template;
};
