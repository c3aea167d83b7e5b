#pragma once

#include "shell/associations.h"

#include <QWidget>

#include <memory>

class QPushButton;
class QTreeWidget;

// "File Types": the registered extensions that open with an existing
// program. New, Delete and Edit write to the registry at once and read it
// again; the page has nothing to store when the sheet closes.
class FileTypesPage : public QWidget {
    Q_OBJECT
public:
    FileTypesPage(Registry& registry, const QString& windowsFolder, QWidget* mainWindow,
                  QWidget* parent = nullptr);
    ~FileTypesPage() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fillList();
    void sortByColumn(int column);
    void updateButtons();
    void newFileType();
    void deleteFileType();
    void editFileType();

    AssocContext m_context;
    QTreeWidget* m_list;
    QPushButton* m_new;
    QPushButton* m_delete;
    QPushButton* m_edit;
    bool m_loaded = false;
};
