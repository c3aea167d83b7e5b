#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class BandBar;
class FolderView;
class LabelEditDelegate;
class QPushButton;
class QTreeWidget;

// The organiser of the user paths: a list of up to ten folders the user adds
// (the folder shown), edits in place and deletes. Every change goes into
// `paths` at once; OK, Cancel and closing all just end it.
class UserPathDialog : public QDialog {
    Q_OBJECT
public:
    // `currentPath` is the folder view's; `mainWindow` owns the messages.
    UserPathDialog(QWidget* mainWindow, QStringList& paths, const QString& currentPath);

    QTreeWidget* list() const { return m_list; }
    bool editingLabel() const;

    void addPath();
    void deletePath();
    void editPath();
    void done(int result) override;

private:
    void updateButtons();
    void editRow(int row, const QString& text);
    // The end of an edit the user confirmed: refused texts are said and
    // edited again.
    void labelEdited(int row, const QString& text);

    QWidget* m_mainWindow;
    QStringList& m_paths;
    QString m_currentPath;
    QTreeWidget* m_list;
    LabelEditDelegate* m_delegate;
    QPushButton* m_add;
    QPushButton* m_delete;
    QPushButton* m_edit;
};

// Runs the organiser on the folder view's user paths; the Go menu's items
// for them are made again afterwards, however it ended.
void OrganiseUserPaths(QWidget* mainWindow, BandBar& bands, FolderView& view);
