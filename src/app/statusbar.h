#pragma once

#include "common/statusdisplay.h"

#include <QStatusBar>

class QLabel;

// The main window's status bar with one, two or three parts: two split at one
// half, three at one half and three quarters.
class StatusBar : public QStatusBar, public StatusDisplay {
    Q_OBJECT
public:
    explicit StatusBar(QWidget* parent = nullptr);

    void showText(const QString& text) override;
    void showTwo(const QString& first, const QString& second) override;
    void showThree(const QString& first, const QString& second, const QString& third) override;

    QStringList partTexts() const;

private:
    // Stretch factors give each part its share of the width on every resize.
    void setParts(const QStringList& texts, const QList<int>& shares);

    QList<QLabel*> m_parts;
};
