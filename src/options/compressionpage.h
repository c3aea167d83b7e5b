#pragma once

#include "archive/archiverlibs.h"
#include "options/optionspage.h"

class QButtonGroup;
class QLineEdit;
class QRadioButton;
struct FolderViewSettings;

// The format of new archives and where archives are extracted. A format
// whose archiver is missing cannot be chosen.
class CompressionPage : public OptionsPage {
    Q_OBJECT
public:
    CompressionPage(FolderViewSettings& settings, const ArchiverLibs& archivers,
                    QWidget* parent = nullptr);

    void apply() override;

protected:
    void load() override;

private:
    FolderViewSettings& m_settings;
    ArchiverLibs m_archivers;
    QRadioButton* m_lha;
    QRadioButton* m_zip;
    QButtonGroup* m_formats;
    QLineEdit* m_folder;
    SettingChecks m_checks;
};
