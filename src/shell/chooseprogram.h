#pragma once

#include <QDialog>

class FolderView;
class QCheckBox;
class QPushButton;
class QTreeWidget;
struct AssocContext;

// "Choose Program (%s)": the registered programs, the one the file's
// extension opens with now selected; "&Browse..." registers another program.
// OK points the extension at the chosen program's class when the box is
// checked, and starts the program with the file when the context asks so.
class ChooseProgramDialog : public QDialog {
    Q_OBJECT
public:
    explicit ChooseProgramDialog(AssocContext& context);

    void accept() override;

private:
    enum class SelectBy { CurrentClass, ProgramPath };
    void fillList(SelectBy selectBy, const QString& programPath = {});
    void browse();

    AssocContext& m_context;
    QTreeWidget* m_list;
    QCheckBox* m_always;
    QPushButton* m_browse;
};

// Runs the dialog for a file `fileName` in `folder` (empty for the root),
// or for an extension with its dot; 1 after OK, 0 after Cancel. A name
// without "." gets no dialog and 0.
int ChooseProgram(AssocContext& context, const QString& folder, const QString& fileName,
                  bool alwaysFlag, bool launchFlag);

// The command on the list: the first selected row, when it is a file, opened
// with a chosen program.
void ChooseProgramForSelection(FolderView& view, const QString& windowsFolder, QWidget* mainWindow);
