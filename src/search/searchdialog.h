#pragma once

#include "search/searchcriteria.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

// The "File Search" dialog: a name pattern, a text to find inside files, the
// folder to search from, and optional date and size conditions. "Start"
// accepts it; the caller then reads the criteria and searches.
class SearchDialog : public QDialog {
    Q_OBJECT
public:
    // `startFolder` is the folder shown; the root and the search results
    // start from the root.
    SearchDialog(QWidget* mainWindow, const QString& startFolder, const QString& myDocumentsName);

    SearchCriteria criteria() const;

    QLineEdit* nameField() const { return m_name; }
    QLineEdit* textField() const { return m_text; }
    QCheckBox* caseSensitiveBox() const { return m_caseSensitive; }
    QLineEdit* locationField() const { return m_location; }
    QPushButton* browseButton() const { return m_browse; }
    QCheckBox* subfoldersBox() const { return m_subfolders; }
    QCheckBox* dateBox() const { return m_date; }
    QComboBox* dateModeList() const { return m_dateMode; }
    QDateEdit* firstDayPicker() const { return m_firstDay; }
    QDateEdit* secondDayPicker() const { return m_secondDay; }
    QCheckBox* sizeBox() const { return m_size; }
    QLineEdit* sizeField() const { return m_sizeValue; }
    QComboBox* sizeModeList() const { return m_sizeMode; }

private:
    void browse();
    void updateDateControls();
    void updateSizeControls();

    QWidget* m_mainWindow;
    QString m_myDocumentsName;
    QLineEdit* m_name;
    QLineEdit* m_text;
    QCheckBox* m_caseSensitive;
    QLineEdit* m_location;
    QPushButton* m_browse;
    QCheckBox* m_subfolders;
    QCheckBox* m_date;
    QComboBox* m_dateMode;
    QDateEdit* m_firstDay;
    QDateEdit* m_secondDay;
    QCheckBox* m_size;
    QLineEdit* m_sizeValue;
    QComboBox* m_sizeMode;
};
