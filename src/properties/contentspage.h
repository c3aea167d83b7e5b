#pragma once

#include <QWidget>

class QLabel;
struct PropsContext;

// The contents page: the folders, files and bytes in the trees of the
// context's entries, counted when the page is first shown (a whole device
// takes its time, and the page may never be looked at).
class ContentsPage : public QWidget {
    Q_OBJECT
public:
    explicit ContentsPage(const PropsContext& context, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void count();

    const PropsContext& m_context;
    bool m_counted = false;
    QLabel* m_folders;
    QLabel* m_files;
    QLabel* m_size;
    QLabel* m_bytes;
};
