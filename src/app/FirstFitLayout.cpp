/*
 * Lays its entries out as a row when their hinted widths fit and as a column otherwise. rowHints
 * measures the entries, arrange turns those measures into frames and a total height, and both
 * heightForWidth and setGeometry go through arrange, so the height promised for a width matches
 * the frames later given at that width. Entries hold their layout items, which the layout owns
 * until takeAt hands one out. Hidden items take neither width nor a gap.
 */
#include "app/FirstFitLayout.h"

#include <QSpacerItem>
#include <QWidget>
#include <algorithm>

namespace tavelo {

FirstFitLayout::FirstFitLayout(int spacing, QWidget* parent) : QLayout(parent) {
    setSpacing(spacing);
    setContentsMargins(0, 0, 0, 0);
}

// QLayout leaves its items to the subclass, so they are deleted here. A QWidgetItem does not own
// its widget; the widgets go with their parent.
FirstFitLayout::~FirstFitLayout() {
    for (Entry& entry : m_entries)
        delete entry.item;
}

void FirstFitLayout::addWidget(QWidget* widget, ItemOptions options) {
    // Gives the widget the parent widget this layout manages; without it the widget would not
    // appear inside that parent.
    addChildWidget(widget);
    m_entries.push_back({new QWidgetItem(widget), options, false});
    invalidate();
}

void FirstFitLayout::addFlexibleSpace() {
    // The spacer has no width of its own, and it reports itself empty as a QSpacerItem does. The
    // flexibleSpace flag is what keeps it from being skipped like a hidden widget.
    m_entries.push_back({new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), {}, true});
    invalidate();
}

void FirstFitLayout::setColumnSpacing(int spacing) {
    m_columnSpacing = spacing;
    invalidate();
}

// Items that arrive through QLayout's own addWidget land here with default options: hinted width
// in the row and in the column.
void FirstFitLayout::addItem(QLayoutItem* item) {
    m_entries.push_back({item, {}, false});
}

QLayoutItem* FirstFitLayout::itemAt(int index) const {
    return index >= 0 && index < int(m_entries.size()) ? m_entries[size_t(index)].item : nullptr;
}

QLayoutItem* FirstFitLayout::takeAt(int index) {
    if (index < 0 || index >= int(m_entries.size()))
        return nullptr;
    // Ownership passes to the caller, and the entries behind it move down by one index.
    QLayoutItem* item = m_entries[size_t(index)].item;
    m_entries.erase(m_entries.begin() + index);
    return item;
}

int FirstFitLayout::count() const {
    return int(m_entries.size());
}

// Each item's size hint is asked once: for a label or a button that is a text layout, and a layout inside
// an item asks its own items again.
FirstFitLayout::RowHints FirstFitLayout::rowHints() const {
    RowHints hints;
    hints.widths.assign(m_entries.size(), 0);
    int visible = 0;
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const Entry& entry = m_entries[i];
        if (entry.item->isEmpty() && !entry.flexibleSpace)
            continue;
        const QSize hint = entry.item->sizeHint();
        hints.widths[i] = hint.width();
        hints.itemsWidth += hint.width();
        if (!entry.flexibleSpace)
            hints.tallest = std::max(hints.tallest, hint.height());
        ++visible;
        if (entry.options.shareRowWidth || entry.flexibleSpace)
            ++hints.sharing;
    }
    // A flexible space counts as visible, so it brings a gap of its own: two items of 50 around
    // one at spacing 12 need 50 + 50 + 2 * 12 = 124. With nothing visible, max keeps the gap sum
    // at 0.
    hints.gaps = std::max(visible - 1, 0) * spacing();
    const QMargins m = contentsMargins();
    hints.idealWidth = hints.itemsWidth + hints.gaps + m.left() + m.right();
    return hints;
}

int FirstFitLayout::rowIdealWidth() const {
    return rowHints().idealWidth;
}

bool FirstFitLayout::fitsInRow(int width) const {
    return rowIdealWidth() <= width;
}

int FirstFitLayout::itemHeight(QLayoutItem* item, int width) {
    if (item->hasHeightForWidth())
        return item->heightForWidth(width);
    return item->sizeHint().height();
}

// The height of the given rectangle is not used, which lets heightForWidth pass 0 for it. Frames
// keep the index of their entry; skipped entries keep a default, null rectangle.
FirstFitLayout::Placement FirstFitLayout::arrange(const QRect& outer) const {
    const QRect rect = outer.marginsRemoved(contentsMargins());
    Placement placement;
    placement.frames.resize(m_entries.size());
    const RowHints hints = rowHints();
    const std::vector<int>& hintWidths = hints.widths;
    if (hints.idealWidth <= outer.width()) {
        // Width left after hints and gaps goes to the sharing entries. For hints 50, 60 and 70,
        // spacing 8 and a width of 240, spare is 240 - 180 - 16 = 44; three sharers get 14, 14 and
        // 16, so the widths 64, 74 and 86 end exactly at the edge. Without sharers the spare width
        // stays at the trailing end.
        const int spare = std::max(rect.width() - hints.itemsWidth - hints.gaps, 0);
        int sharing = hints.sharing;
        std::vector<int> widths(m_entries.size(), 0);
        // Each item's height once too, at the width it gets.
        std::vector<int> heights(m_entries.size(), 0);
        const int sharers = sharing;
        int given = 0;
        int height = 0;
        for (size_t i = 0; i < m_entries.size(); ++i) {
            const Entry& entry = m_entries[i];
            if (entry.item->isEmpty() && !entry.flexibleSpace)
                continue;
            widths[i] = hintWidths[i];
            if (sharing > 0 && (entry.options.shareRowWidth || entry.flexibleSpace)) {
                // The last sharing item takes the rounding remainder.
                const int part = --sharing == 0 ? spare - given : spare / sharers;
                widths[i] += part;
                given += part;
            }
            if (!entry.flexibleSpace) {
                heights[i] = itemHeight(entry.item, widths[i]);
                height = std::max(height, heights[i]);
            }
        }
        // Positions need a second pass, because centring and full-height items depend on the
        // tallest height, known after the first one.
        int x = rect.x();
        for (size_t i = 0; i < m_entries.size(); ++i) {
            const Entry& entry = m_entries[i];
            if (entry.item->isEmpty() && !entry.flexibleSpace)
                continue;
            // Items that share the row's width take its full height, like chips standing side by side.
            const int itemH = entry.options.shareRowWidth && !m_rowTopAligned ? height : heights[i];
            const int top = m_rowTopAligned ? 0 : (height - itemH) / 2;
            placement.frames[i] = QRect(x, rect.y() + top, widths[i], itemH);
            x += widths[i] + spacing();
        }
        placement.height = height;
    } else {
        int y = rect.y();
        bool first = true;
        for (size_t i = 0; i < m_entries.size(); ++i) {
            const Entry& entry = m_entries[i];
            if (entry.flexibleSpace || entry.item->isEmpty())
                continue;
            if (!first)
                y += columnSpacing();
            first = false;
            // A hint wider than the layout is cut to its width, and the height is then asked at
            // that smaller width so wrapped text gets its extra lines.
            const int w =
                entry.options.fillColumnWidth ? rect.width() : std::min(hintWidths[i], rect.width());
            const int h = itemHeight(entry.item, w);
            placement.frames[i] = QRect(rect.x(), y, w, h);
            y += h;
        }
        placement.height = y - rect.y();
    }
    const QMargins m = contentsMargins();
    placement.height += m.top() + m.bottom();
    return placement;
}

QSize FirstFitLayout::sizeHint() const {
    const RowHints hints = rowHints();
    const QMargins m = contentsMargins();
    return QSize(hints.idealWidth, hints.tallest + m.top() + m.bottom());
}

QSize FirstFitLayout::minimumSize() const {
    // The widest minimum among the visible items is enough, since the column form needs no more;
    // the height is the one the arrangement takes at that width.
    int width = 0;
    for (const Entry& entry : m_entries) {
        if (!entry.flexibleSpace && !entry.item->isEmpty())
            width = std::max(width, entry.item->minimumSize().width());
    }
    const QMargins m = contentsMargins();
    return QSize(width + m.left() + m.right(), heightForWidth(width + m.left() + m.right()));
}

bool FirstFitLayout::hasHeightForWidth() const {
    return true;
}

int FirstFitLayout::heightForWidth(int width) const {
    return arrange(QRect(0, 0, width, 0)).height;
}

Qt::Orientations FirstFitLayout::expandingDirections() const {
    return Qt::Horizontal;
}

void FirstFitLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    const Placement placement = arrange(rect);
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (!m_entries[i].flexibleSpace)
            m_entries[i].item->setGeometry(placement.frames[i]);
    }
}

}  // namespace tavelo
