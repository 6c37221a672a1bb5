/*
 * Describes the sidebar's pages to accessibility tools. PageListInterface stands for the whole
 * list and creates a PageItemInterface for a row when a tool first asks for it, then hands out the
 * same one again. An item stores its list and row number rather than the row's data, so texts and
 * states stay current. Positions are translated between screen and viewport coordinates in both
 * directions. The constructor at the end ties the list class to these interfaces.
 */
#include "app/MacSidebarList.h"

#include <QAccessibleWidget>
#include <vector>

#include "design/widgets/GeistAccessibleFactory.h"
#include "design/widgets/GeistAccessiblePart.h"

namespace tavelo {

namespace {

// One page of the list, read afresh from its row at every question.
class PageItemInterface : public GeistAccessiblePart {
public:
    PageItemInterface(MacSidebarList* list, int row) : GeistAccessiblePart(list, row) {}

    MacSidebarList* list() const { return static_cast<MacSidebarList*>(owner()); }
    // Null once the list or the row is gone. The methods below test this before they use list(),
    // which would otherwise be a null pointer.
    QListWidgetItem* item() const { return owner() ? list()->item(index()) : nullptr; }

    QString text(QAccessible::Text t) const override {
        const QListWidgetItem* row = item();
        if (!row)
            return QString();
        if (t == QAccessible::Name)
            return row->text();
        if (t == QAccessible::Description)
            return row->toolTip();
        return QString();
    }
    QRect rect() const override {
        QListWidgetItem* row = item();
        if (!row)
            return QRect();
        const QRect area = list()->visualItemRect(row);
        // visualItemRect is relative to the viewport, while tools expect screen coordinates. Only
        // the corner needs mapping, as the size stays the same.
        return QRect(list()->viewport()->mapToGlobal(area.topLeft()), area.size());
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State state;
        QListWidgetItem* row = item();
        if (!row) {
            // Tells a tool that still holds this item that its row no longer exists.
            state.invalid = true;
            return state;
        }
        state.invisible = !list()->isVisible();
        state.selectable = true;
        state.focusable = true;
        state.selected = row->isSelected();
        // The keyboard focus belongs to the list widget, so a row counts as focused only while the
        // list has it and the row is current.
        state.focused = list()->hasFocus() && list()->currentItem() == row;
        return state;
    }

protected:
    bool partExists() const override { return item() != nullptr; }
    // Shows the page, as a click on it does.
    void press() override { list()->setCurrentItem(item()); }
};

class PageListInterface : public QAccessibleWidget {
public:
    explicit PageListInterface(MacSidebarList* list) : QAccessibleWidget(list, QAccessible::List) {}
    ~PageListInterface() override {
        // The registered interfaces stay in Qt's registry until they are deleted by id, so the
        // list removes the ones it created.
        for (const QAccessible::Id id : m_items)
            QAccessible::deleteAccessibleInterface(id);
    }

    MacSidebarList* list() const { return static_cast<MacSidebarList*>(widget()); }

    int childCount() const override { return list()->count(); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= list()->count())
            return nullptr;
        // Slots are added up to the row asked for. If row 2 is asked first, the vector becomes 0,
        // 0, 0 and only the last slot then receives an id; rows 0 and 1 wait for their own first
        // question.
        if (m_items.size() <= size_t(index))
            m_items.resize(size_t(index) + 1, 0);
        if (m_items[size_t(index)] == 0)
            m_items[size_t(index)] =
                QAccessible::registerAccessibleInterface(new PageItemInterface(list(), index));
        return QAccessible::accessibleInterface(m_items[size_t(index)]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (size_t i = 0; i < m_items.size(); ++i) {
            // Compares pointers, which works because child() keeps returning the same interface
            // for a row. An interface from elsewhere gives -1.
            if (m_items[i] != 0 && QAccessible::accessibleInterface(m_items[i]) == child)
                return int(i);
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        // The reverse of the mapping in PageItemInterface::rect(). A point on no row finds no item
        // and gives null.
        const QPoint at = list()->viewport()->mapFromGlobal(QPoint(x, y));
        const QListWidgetItem* row = list()->itemAt(at);
        return row ? child(list()->row(row)) : nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        if (!list()->hasFocus() || !list()->currentItem())
            return nullptr;
        return child(list()->currentRow());
    }

private:
    // By row; 0 where no tool asked yet. The rows are the window's fixed pages.
    mutable std::vector<QAccessible::Id> m_items;
};

}  // namespace

MacSidebarList::MacSidebarList(QWidget* parent) : QListWidget(parent) {
    useAccessibleInterface<MacSidebarList, PageListInterface>();
}

}  // namespace tavelo
