/*
 * Builds and lays out the window's bands: a menu bar, a toolbar and an address bar, each wrapped
 * in a BandFrame and kept in m_bands in display order. Each band's record carries its width and
 * style flags. bandBreak starts a new row and bandHidden leaves the band out, so rows() derived
 * from the records drives both the height and the geometry. Create must run before the band, menu
 * and drag methods, because it makes the widgets they use. Destroy writes the layout and the
 * address list back to the registry. Dragging a frame moves bands between rows and resizes the
 * band before it.
 */
#include "bands/bandbar.h"

#include "bands/addressbar.h"
#include "bands/bandframe.h"
#include "bands/commandactions.h"
#include "bands/menus.h"
#include "bands/recentlist.h"
#include "common/appsettings.h"
#include "common/commandids.h"
#include "common/menulabel.h"
#include "platform/devicepath.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace {

// One toolbar slot; a default-constructed entry, with command 0, is a separator.
struct ToolButton {
    int command = 0;            // 0: a separator
    const char* icon = nullptr; // in the compiled-in toolbar icons
    const char* tooltip = nullptr;
};

const ToolButton toolButtons[] = {
    {CmdGoBack, "go-previous", "Back"},
    {CmdGoForward, "go-next", "Forward"},
    {CmdGoUp, "go-up", "Up One Level"},
    {},
    {CmdNewFolder, "folder-new", "New Folder"},
    {CmdDelete, "edit-delete", "Delete"},
    {},
    {CmdProperties, "document-properties", "Properties..."},
    {},
    {CmdRefresh, "view-refresh", "Refresh"},
    {CmdFolderTree, "view-list-tree", "Folder Tree"},
    {},
    {CmdCut, "edit-cut", "Cut"},
    {CmdCopy, "edit-copy", "Copy"},
    {CmdPaste, "edit-paste", "Paste"},
    {},
    {CmdCycleViewStyle, "view-list-icons", "List Style"},
    {},
    {CmdGoTo, "go-jump", "Go to"},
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
        // Icons are looked up under the :/toolbar/ resource path by name, so go-up becomes
        // :/toolbar/go-up.png.
        action->setIcon(QIcon(QStringLiteral(":/toolbar/%1.png").arg(QLatin1String(button.icon))));
        // Menus show check marks and texts only.
        action->setIconVisibleInMenu(false);
        // The tooltip becomes the action's text only when the action has no text yet.
        if (action->text().isEmpty())
            action->setText(QLatin1String(button.tooltip));
        action->setToolTip(QLatin1String(button.tooltip));
        m_toolBar->addAction(action);
    }
    // The clipboard of entries starts empty.
    m_actions->setEnabled(CmdPaste, false);
    m_actions->setEnabled(CmdPasteShortcut, false);
}

void BandBar::Create() {
    const BandLayout layout = loadBandLayout(m_registry);

    m_menuBar = new QMenuBar;
    m_menuBar->setNativeMenuBar(false);
    m_sendToMenu = buildMenuBar(m_menuBar, *m_actions);
    const GoMenu go = buildGoMenu(this, *m_actions);
    m_goMenu = go.menu;
    m_favoritesMenu = go.favorites;
    buildToolBar();
    m_address = new AddressBar;

    for (const BandRecord& record : layout.bands) {
        // Any band id other than MenuBand and ToolBand gets the address bar, and only AddressBand
        // gets a caption.
        QWidget* child = record.id == MenuBand   ? static_cast<QWidget*>(m_menuBar)
                         : record.id == ToolBand ? static_cast<QWidget*>(m_toolBar)
                                                 : static_cast<QWidget*>(m_address);
        auto* frame = new BandFrame(
            child, record.id == AddressBand ? QStringLiteral("Address:") : QString(), this);
        Band band{record, frame};
        // The menu band never has a gripper, whatever the stored style says.
        if (record.id == MenuBand)
            band.record.style |= bandNoGripper;
        frame->setGripper(!(band.record.style & bandNoGripper));
        connect(frame, &BandFrame::dragStarted, this,
                [this, frame](QPoint pos) { onDragStarted(frame, pos); });
        connect(frame, &BandFrame::dragMoved, this,
                [this, frame](QPoint pos) { onDragMoved(frame, pos); });
        m_bands.push_back(band);
    }
    // Visibility follows m_toolbarVisible and m_addressVisible rather than the stored hidden
    // flags; ShowBand then rewrites those flags to match.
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
    // Unknown ids are ignored, as are calls made before Create has added the bands.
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
    // When the Go to button is absent or hidden, the menu opens at the pointer.
    if (!button || !button->isVisible()) {
        m_goMenu->popup(QCursor::pos());
        return;
    }
    // Right-aligned under the button.
    const QPoint corner = button->mapToGlobal(QPoint(button->width(), button->height()));
    // Subtracting the menu's width right-aligns it: a corner at x 400 and a 150-wide menu put the
    // menu's left edge at 250.
    m_goMenu->popup(QPoint(corner.x() - m_goMenu->sizeHint().width(), corner.y()));
}

BandRecords BandBar::bandRecords() const {
    BandRecords records;
    // Copies at most as many bands as BandRecords holds. A hidden band keeps its stored width
    // rather than its frame's width.
    for (size_t index = 0; index < m_bands.size() && index < records.size(); ++index) {
        records[index] = m_bands[index].record;
        if (m_bands[index].frame->isVisible())
            records[index].width = m_bands[index].frame->width();
    }
    return records;
}

BandBar::Rows BandBar::allRows() const {
    Rows result;
    for (size_t index = 0; index < m_bands.size(); ++index) {
        // A new row begins at the first band and at each band flagged bandBreak. Hidden bands stay
        // in their rows here, which moveBandTo relies on to keep them in place.
        if (result.empty() || (m_bands[index].record.style & bandBreak))
            result.emplace_back();
        result.back().push_back(index);
    }
    return result;
}

BandBar::Rows BandBar::rows() const {
    Rows result;
    for (const auto& row : allRows()) {
        std::vector<size_t> shown;
        for (size_t index : row) {
            if (!(m_bands[index].record.style & bandHidden))
                shown.push_back(index);
        }
        // A row whose bands are all hidden takes no height.
        if (!shown.empty())
            result.push_back(std::move(shown));
    }
    return result;
}

// Rewrites m_bands in row order and rebuilds the breaks: only the first band of each row after the
// first carries bandBreak.
void BandBar::arrangeRows(const Rows& rows) {
    std::vector<Band> ordered;
    for (size_t row = 0; row < rows.size(); ++row) {
        for (size_t position = 0; position < rows[row].size(); ++position) {
            Band band = m_bands[rows[row][position]];
            if (row > 0 && position == 0)
                band.record.style |= bandBreak;
            else
                band.record.style &= ~bandBreak;
            ordered.push_back(band);
        }
    }
    m_bands = std::move(ordered);
}

// The width is ignored. Each shown row is as tall as its tallest frame but at least 25, so rows
// with tallest frames of 22 and 30 give 25 + 30 = 55.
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
            // The last band stretches to the bar's right edge. No band is narrower than its
            // frame's minimum, so on a narrow bar the bands can run past the right edge.
            const int bandWidth = i + 1 == row.size() ? std::max(least, width() - x)
                                                      : std::max(least, band.record.width);
            band.frame->setGeometry(x, y, bandWidth, rowHeight);
            band.frame->show();
            x += bandWidth;
        }
        y += rowHeight;
    }
    // heightChanged fires only when the total height changed, for example when a row appears or
    // empties.
    setFixedHeight(y);
    if (y != m_lastHeight) {
        m_lastHeight = y;
        emit heightChanged();
    }
}

size_t BandBar::indexOf(const BandFrame* frame) const {
    for (size_t index = 0; index < m_bands.size(); ++index) {
        if (m_bands[index].frame == frame)
            return index;
    }
    // m_bands.size() means not found, which moveBandTo rejects.
    return m_bands.size();
}

void BandBar::onDragStarted(BandFrame* frame, QPoint globalPos) {
    // The grab offset is the pointer's distance from the frame's left edge; dragging uses it to
    // keep that edge under the pointer.
    m_grabOffset = mapFromGlobal(globalPos).x() - frame->x();
}

void BandBar::onDragMoved(BandFrame* frame, QPoint globalPos) {
    const QPoint pos = mapFromGlobal(globalPos);
    // The move between rows or positions happens first. The index is looked up again afterwards
    // because the move reorders m_bands.
    if (moveBandTo(indexOf(frame), pos))
        layoutBands();
    // Sideways the band's left edge follows the pointer, resizing the band
    // before it in its row.
    const size_t index = indexOf(frame);
    for (const auto& row : rows()) {
        const auto position = std::find(row.begin(), row.end(), index);
        // The first band of a row has no band before it to resize, so it only moves.
        if (position == row.end() || position == row.begin())
            continue;
        Band& previous = m_bands[*(position - 1)];
        const int wanted = pos.x() - m_grabOffset - previous.frame->x();
        // Clamped between the previous frame's minimum and maxScreenExtent, so dragging far left
        // cannot make that band narrower than its frame allows.
        previous.record.width =
            std::clamp(wanted, previous.frame->minimumBandWidth(), maxScreenExtent);
        layoutBands();
        return;
    }
}

bool BandBar::moveBandTo(size_t index, QPoint pos) {
    if (index >= m_bands.size())
        return false;
    const Rows shown = rows();
    Rows all = allRows();
    // rowOf returns the band's row in all, or all.size() when no row holds it.
    const auto rowOf = [&all](size_t band) {
        return size_t(std::find_if(all.begin(), all.end(),
                                   [band](const auto& row) {
                                       return std::find(row.begin(), row.end(), band) != row.end();
                                   }) -
                      all.begin());
    };
    const size_t from = rowOf(index);

    // The shown row under the pointer; above the bar is the first row.
    const std::vector<size_t>* target = nullptr;
    for (const auto& row : shown) {
        const QWidget* frame = m_bands[row.front()].frame;
        // Rows are scanned top-down, and the target is the first row whose bottom lies below the
        // pointer.
        if (pos.y() < frame->y() + frame->height()) {
            target = &row;
            break;
        }
    }
    if (!target) {
        // Below the bar: a row of its own, unless it has one already at the bottom.
        if (from + 1 == all.size() && all[from].size() == 1)
            return false;
        std::erase(all[from], index);
        all.push_back({index});
    } else {
        size_t before = m_bands.size(); // the band it goes before; none: the row's end
        for (size_t other : *target) {
            const QWidget* frame = m_bands[other].frame;
            // The band goes before the first other band whose midpoint is right of the pointer.
            // With frames at 0–100 and 100–300 and the pointer at 150, it goes before the second
            // frame (midpoint 200).
            if (other != index && frame->x() + frame->width() / 2 > pos.x()) {
                before = other;
                break;
            }
        }
        const size_t to = rowOf(target->front());
        std::vector<size_t> row = all[to];
        std::erase(row, index);
        const auto at =
            before == m_bands.size() ? row.end() : std::find(row.begin(), row.end(), before);
        row.insert(at, index);
        // An unchanged row means no move, so the layout is left alone.
        if (row == all[to])
            return false;
        std::erase(all[from], index);
        all[to] = std::move(row);
    }
    // Rows emptied by the move are dropped, so a lone band leaving its row removes that row too.
    std::erase_if(all, [](const auto& row) { return row.empty(); });
    arrangeRows(all);
    return true;
}

void BandBar::setPreferredApps(const QStringList& labels) {
    // Earlier entries are removed before new ones are added, so each call replaces the last list.
    // An empty list only removes.
    for (QAction* old : std::exchange(m_preferredAppItems, {}))
        m_sendToMenu->removeAction(old);
    // The separator is deleted outright, which also takes it out of the menu.
    delete std::exchange(m_preferredAppSeparator, nullptr);
    if (labels.isEmpty())
        return;
    m_preferredAppSeparator = m_sendToMenu->addSeparator();
    for (int index = 0; index < labels.size(); ++index) {
        // Labels take consecutive command ids starting at CmdPreferredAppFirst, in list order.
        QAction* item = m_actions->action(CmdPreferredAppFirst + index);
        // The keys Ctrl+1 ... Ctrl+9, then Ctrl+0 for the tenth.
        item->setText(QStringLiteral("%1\tCtrl+%2")
                          .arg(menuLabel(labels[index]), QString::number((index + 1) % 10)));
        m_sendToMenu->addAction(item);
        m_preferredAppItems.append(item);
    }
}

void BandBar::InsertUserPaths(const QStringList& paths) {
    RemoveUserPaths();
    if (paths.isEmpty())
        return;
    QAction* organise = m_actions->action(CmdUserPathOrganize);
    // Each path goes in before the organise item, named by its last component, with Alt+1 to Alt+9
    // and then Alt+0. The third path, for example, shows Alt+3.
    for (int index = 0; index < paths.size(); ++index) {
        QAction* item = m_actions->action(CmdUserPathFirst + index);
        item->setText(QStringLiteral("%1\tAlt+%2")
                          .arg(menuLabel(DevicePath::lastComponent(paths[index])),
                               QString::number((index + 1) % 10)));
        m_goMenu->insertAction(organise, item);
        m_userPathItems.append(item);
    }
    // The separator is kept with the items so that RemoveUserPaths takes it out as well.
    m_userPathItems.append(m_goMenu->insertSeparator(organise));
}

void BandBar::RemoveUserPaths() {
    for (QAction* item : std::exchange(m_userPathItems, {})) {
        m_goMenu->removeAction(item);
        // Only the separators made by insertSeparator are deleted; the command actions are just
        // removed from the menu.
        if (item->isSeparator())
            delete item;
    }
}
