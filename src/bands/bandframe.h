#pragma once

#include <QWidget>

class QLabel;

// One band of the command bands: a gripper to drag it by, an optional label
// and its command bar.
class BandFrame : public QWidget {
    Q_OBJECT
public:
    BandFrame(QWidget* child, const QString& label, QWidget* parent);

    void setGripper(bool shown);
    QWidget* child() const { return m_child; }
    int minimumBandWidth() const;
    int preferredHeight() const;

signals:
    // The gripper was dragged by this much since the last report.
    void dragged(QPoint delta);
    void dragFinished();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int gripperWidth() const { return m_gripper ? 8 : 0; }

    QWidget* m_child;
    QLabel* m_label = nullptr;
    bool m_gripper = true;
    bool m_dragging = false;
    QPoint m_lastPos;
};
