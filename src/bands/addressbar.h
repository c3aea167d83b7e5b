#pragma once

#include <QComboBox>

// The address field: an editable drop-down whose list holds the recent folders.
class AddressBar : public QComboBox {
    Q_OBJECT
public:
    explicit AddressBar(QWidget* parent = nullptr);

    // Shows `path` (the root by its display name) and puts it on top of the list.
    void SetAddressText(const QString& path, const QString& rootDisplayName);
    QStringList recentList() const;
    void setRecentList(const QStringList& list);
    // The typed text, at most 260 characters.
    QString typedText() const;

    void showPopup() override;
    void hidePopup() override;

signals:
    // Enter in the field.
    void enterPressed(const QString& text);
    // An entry chosen from the drop-down list.
    void addressSelected(const QString& text);
    void editFocusIn();
    void editFocusOut();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // True from the opening of the drop-down list until just after it closed:
    // only a choice made there is an address selection.
    bool m_listChoice = false;
};
