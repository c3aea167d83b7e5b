/*
 * A status bar whose parts are labels. The labels are rebuilt only when the number of texts
 * changes; otherwise only their texts are set. Stretch factors of 1:1 and 2:1:1 make the halves
 * and quarters.
 */
#include "app/statusbar.h"

#include <QLabel>

StatusBar::StatusBar(QWidget* parent) : QStatusBar(parent) {
    setSizeGripEnabled(true);
    // The bar starts with two empty parts.
    showTwo(QString(), QString());
}

void StatusBar::showText(const QString& text) {
    setParts({text}, {1});
}

void StatusBar::showTwo(const QString& first, const QString& second) {
    setParts({first, second}, {1, 1});
}

void StatusBar::showThree(const QString& first, const QString& second, const QString& third) {
    // Shares of 2, 1 and 1 out of 4 give the first part half the width and the others a quarter
    // each.
    setParts({first, second, third}, {2, 1, 1});
}

QStringList StatusBar::partTexts() const {
    QStringList texts;
    for (const QLabel* part : m_parts)
        texts.append(part->text());
    return texts;
}

void StatusBar::setParts(const QStringList& texts, const QList<int>& shares) {
    // When the count matches, the labels are reused and the shares passed are not applied again.
    // For example, showTwo after showTwo keeps the labels, while showThree after showTwo rebuilds
    // them.
    if (m_parts.size() != texts.size()) {
        // Deleting a label also removes it from the bar.
        qDeleteAll(m_parts);
        m_parts.clear();
        for (int i = 0; i < texts.size(); ++i) {
            auto* part = new QLabel(this);
            // Names are shown as they are, never as markup.
            part->setTextFormat(Qt::PlainText);
            // A long text must not widen its part beyond its share.
            part->setMinimumWidth(1);
            addWidget(part, shares[i]);
            m_parts.append(part);
        }
    }
    for (int i = 0; i < texts.size(); ++i)
        m_parts[i]->setText(texts[i]);
}
