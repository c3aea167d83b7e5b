#include "bands/bandbar.h"

#include "bands/addressbar.h"
#include "bands/bandframe.h"
#include "bands/commandactions.h"
#include "bands/menus.h"
#include "bands/recentlist.h"
#include "common/commandids.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

namespace {

struct ToolButton {
    int command = 0; // 0: a separator
    const char* icon = nullptr;
    QStyle::StandardPixmap fallback = QStyle::SP_CustomBase;
    const char* tooltip = nullptr;
};

const ToolButton toolButtons[] = {
    {CmdGoBack, "go-previous", QStyle::SP_ArrowBack, "Back"},
    {CmdGoForward, "go-next", QStyle::SP_ArrowForward, "Forward"},
    {CmdGoUp, "go-up", QStyle::SP_FileDialogToParent, "Up One Level"},
    {},
    {CmdNewFolder, "folder-new", QStyle::SP_FileDialogNewFolder, "New Folder"},
    {CmdDelete, "edit-delete", QStyle::SP_TrashIcon, "Delete"},
    {},
    {CmdProperties, "document-properties", QStyle::SP_FileDialogInfoView, "Properties..."},
    {},
    {CmdRefresh, "view-refresh", QStyle::SP_BrowserReload, "Refresh"},
    {CmdFolderTree, "view-list-tree", QStyle::SP_FileDialogDetailedView, "Folder Tree"},
    {},
    {CmdCut, "edit-cut", QStyle::SP_DialogDiscardButton, "Cut"},
    {CmdCopy, "edit-copy", QStyle::SP_FileIcon, "Copy"},
    {CmdPaste, "edit-paste", QStyle::SP_DialogSaveButton, "Paste"},
    {},
    {CmdCycleViewStyle, "view-list-icons", QStyle::SP_FileDialogListView, "List Style"},
    {},
    {CmdGoTo, "go-jump", QStyle::SP_DirLinkIcon, "Go to"},
};

constexpr int minimumRowHeight = 25;

} // namespace

BandBar::BandBar(Registry& registry, QWidget* parent)
    : QWidget(parent), m_registry(registry), m_actions(new CommandActions(this)),
      m_states(CommandStates::Sink{
          [this](int command, bool enabled) { m_actions->setEnabled(command, enabled); },
          [this](int command, bool checked) { m_actions->setChecked(command, checked); }}) {
    connect(m_actions, &CommandActions::triggered, this, &BandBar::commandTriggered);
}

BandBar::~BandBar() = default;

void BandBar::buildToolBar() {
    m_toolBar = new QToolBar;
    m_toolBar->setIconSize(QSize(16, 16));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (const ToolButton& button : toolButtons) {
        if (!button.command) {
            m_toolBar->addSeparator();
            continue;
        }
        QAction* action = m_actions->action(button.command);
        QIcon icon = QIcon::fromTheme(QLatin1String(button.icon));
        if (icon.isNull())
            icon = style()->standardIcon(button.fallback);
        action->setIcon(icon);
        // Menus show check marks and texts only.
        action->setIconVisibleInMenu(false);
        if (action->text().isEmpty())
            action->setText(QLatin1String(button.tooltip));
        action->setToolTip(QLatin1String(button.tooltip));
        m_toolBar->addAction(action);
    }
    m_actions->setEnabled(CmdPaste, false);
}

void BandBar::Create() {
    const BandLayout layout = loadBandLayout(m_registry);

    m_menuBar = new QMenuBar;
    m_menuBar->setNativeMenuBar(false);
    buildMenuBar(m_menuBar, *m_actions);
    m_goMenu = buildGoMenu(this, *m_actions);
    buildToolBar();
    m_address = new AddressBar;

    for (const BandRecord& record : layout.bands) {
        QWidget* child = record.id == MenuBand   ? static_cast<QWidget*>(m_menuBar)
                         : record.id == ToolBand ? static_cast<QWidget*>(m_toolBar)
                                                 : static_cast<QWidget*>(m_address);
        auto* frame = new BandFrame(
            child, record.id == AddressBand ? QStringLiteral("Address:") : QString(), this);
        Band band{record, frame};
        if (record.id == MenuBand)
            band.record.style |= bandNoGripper;
        frame->setGripper(!(band.record.style & bandNoGripper));
        const size_t index = m_bands.size();
        connect(frame, &BandFrame::dragged, this,
                [this, index](QPoint delta) { onBandDragged(index, delta); });
        connect(frame, &BandFrame::dragFinished, this, [this] { m_verticalDrag = 0; });
        m_bands.push_back(band);
    }
    ShowBand(ToolBand, m_toolbarVisible);
    ShowBand(AddressBand, m_addressVisible);
    m_states.SetToolbarCheck(m_toolbarVisible);
    m_states.SetAddressBarCheck(m_addressVisible);
    m_address->setRecentList(RecentList::load(m_registry));
    show();
}

void BandBar::Destroy() {
    saveBandLayout(m_registry, bandRecords(),
                   StoredRect::of(QRect(mapToGlobal(QPoint(0, 0)), size())));
    RecentList::save(m_registry, m_address->recentList());
}

BandBar::Band* BandBar::bandById(int id) {
    for (Band& band : m_bands) {
        if (band.record.id == id)
            return &band;
    }
    return nullptr;
}

void BandBar::ShowBand(int id, bool show) {
    Band* band = bandById(id);
    if (!band)
        return;
    if (show)
        band->record.style &= ~bandHidden;
    else
        band->record.style |= bandHidden;
    band->frame->setVisible(show);
    layoutBands();
}

void BandBar::ToggleToolbar() {
    m_toolbarVisible = !m_toolbarVisible;
    ShowBand(ToolBand, m_toolbarVisible);
    m_states.SetToolbarCheck(m_toolbarVisible);
}

void BandBar::ToggleAddressBar() {
    m_addressVisible = !m_addressVisible;
    ShowBand(AddressBand, m_addressVisible);
    m_states.SetAddressBarCheck(m_addressVisible);
}

void BandBar::ShowGoMenu() {
    QWidget* button = m_toolBar->widgetForAction(m_actions->action(CmdGoTo));
    if (!button || !button->isVisible()) {
        m_goMenu->popup(QCursor::pos());
        return;
    }
    // Right-aligned under the button.
    const QPoint corner = button->mapToGlobal(QPoint(button->width(), button->height()));
    m_goMenu->popup(QPoint(corner.x() - m_goMenu->sizeHint().width(), corner.y()));
}

BandRecords BandBar::bandRecords() const {
    BandRecords records;
    for (size_t index = 0; index < m_bands.size() && index < records.size(); ++index) {
        records[index] = m_bands[index].record;
        if (m_bands[index].frame->isVisible())
            records[index].width = m_bands[index].frame->width();
    }
    return records;
}

std::vector<std::vector<size_t>> BandBar::rows() const {
    std::vector<std::vector<size_t>> result;
    for (size_t index = 0; index < m_bands.size(); ++index) {
        const BandRecord& record = m_bands[index].record;
        if (record.style & bandHidden)
            continue;
        if (result.empty() || (record.style & bandBreak))
            result.emplace_back();
        result.back().push_back(index);
    }
    return result;
}

int BandBar::heightForWidth(int) const {
    int height = 0;
    for (const auto& row : rows()) {
        int rowHeight = minimumRowHeight;
        for (size_t index : row)
            rowHeight = std::max(rowHeight, m_bands[index].frame->preferredHeight());
        height += rowHeight;
    }
    return height;
}

QSize BandBar::sizeHint() const {
    return QSize(640, heightForWidth(640));
}

QSize BandBar::minimumSizeHint() const {
    return QSize(100, heightForWidth(100));
}

void BandBar::resizeEvent(QResizeEvent*) {
    layoutBands();
}

void BandBar::layoutBands() {
    // In each row the bands keep their widths; the last one takes what is left.
    int y = 0;
    for (const auto& row : rows()) {
        int rowHeight = minimumRowHeight;
        for (size_t index : row)
            rowHeight = std::max(rowHeight, m_bands[index].frame->preferredHeight());
        int x = 0;
        for (size_t i = 0; i < row.size(); ++i) {
            Band& band = m_bands[row[i]];
            const int least = band.frame->minimumBandWidth();
            const int bandWidth = i + 1 == row.size() ? std::max(least, width() - x)
                                                      : std::max(least, band.record.width);
            band.frame->setGeometry(x, y, bandWidth, rowHeight);
            band.frame->show();
            x += bandWidth;
        }
        y += rowHeight;
    }
    setFixedHeight(y);
    if (y != m_lastHeight) {
        m_lastHeight = y;
        emit heightChanged();
    }
}

void BandBar::onBandDragged(size_t index, QPoint delta) {
    // Up or down by half a row: the band joins the row above or starts its own.
    m_verticalDrag += delta.y();
    if (std::abs(m_verticalDrag) > minimumRowHeight / 2) {
        const bool down = m_verticalDrag > 0;
        m_verticalDrag = 0;
        BandRecord& record = m_bands[index].record;
        const bool firstOfAll = index == 0;
        if (down && !(record.style & bandBreak) && !firstOfAll)
            record.style |= bandBreak;
        else if (!down && (record.style & bandBreak) && !firstOfAll)
            record.style &= ~bandBreak;
        layoutBands();
        return;
    }
    // Sideways: the band's left edge moves, resizing the band before it in its row.
    for (const auto& row : rows()) {
        const auto position = std::find(row.begin(), row.end(), index);
        if (position == row.end() || position == row.begin())
            continue;
        Band& previous = m_bands[*(position - 1)];
        previous.record.width =
            std::max(previous.frame->minimumBandWidth(), previous.frame->width() + delta.x());
        layoutBands();
        return;
    }
}
