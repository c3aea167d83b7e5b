#pragma once

#include <QDialog>

#include <vector>

class OptionsPage;
struct OptionsContext;

// The modal sheet "Options" with its eight pages, starting on "View". OK
// stores the pages that were shown, in page order.
class OptionsSheet : public QDialog {
    Q_OBJECT
public:
    explicit OptionsSheet(OptionsContext& context);

    void accept() override;

private:
    std::vector<OptionsPage*> m_pages;
};
