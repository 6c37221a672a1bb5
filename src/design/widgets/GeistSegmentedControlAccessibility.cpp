/*
 * Presents a segmented control to assistive tools as a grouping whose children are radio buttons,
 * one per title. A tool's question reaches the control's interface, which asks the accessibility
 * object for a child; that object registers a segment interface with Qt on the first request and
 * keeps just its id. Titles, selection and geometry are read from the control at each query.
 * Changes of selection go the other way, as state events sent to the tools.
 */
#include "design/widgets/GeistSegmentedControlAccessibility.h"

#include <QAccessibleWidget>

#include "design/widgets/GeistAccessibleFactory.h"
#include "design/widgets/GeistAccessiblePart.h"
#include "design/widgets/GeistSegmentedControl.h"

namespace tavelo {

namespace {

class SegmentInterface : public GeistAccessiblePart {
public:
    SegmentInterface(GeistSegmentedControl* control, int index) : GeistAccessiblePart(control, index) {}

    GeistSegmentedControl* control() const { return static_cast<GeistSegmentedControl*>(owner()); }

    QString text(QAccessible::Text t) const override {
        if (!isValid() || t != QAccessible::Name)
            return {};
        return GeistSegmentedControlAccessibility::segmentName(control()->accessibleName(),
                                                               control()->title(index()));
    }
    QRect rect() const override {
        if (!isValid())
            return {};
        return control()->segmentRect(index()).translated(control()->mapToGlobal(QPoint(0, 0)));
    }
    QAccessible::Role role() const override { return QAccessible::RadioButton; }
    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.checkable = true;
        state.checked = control()->currentIndex() == index();
        state.disabled = !control()->isEnabled();
        state.invisible = !control()->isVisible();
        return state;
    }

protected:
    // Compared with the current titles at each call: with three titles, indexes 0 to 2 exist and 3
    // does not.
    bool partExists() const override { return index() < control()->count(); }
    void press() override {
        // The signal only reports the choice; `checked` changes once the owner moves the current
        // index.
        if (control()->isEnabled())
            emit control()->activated(index());
    }
};

class ControlInterface : public QAccessibleWidget {
public:
    explicit ControlInterface(GeistSegmentedControl* control)
        : QAccessibleWidget(control, QAccessible::Grouping) {}

    GeistSegmentedControl* control() const { return static_cast<GeistSegmentedControl*>(widget()); }

    // The accessibility object can be gone while the control is torn down, and then there are no
    // children to offer.
    int childCount() const override { return control()->accessibility() ? control()->count() : 0; }
    QAccessibleInterface* child(int index) const override {
        return control()->accessibility() ? control()->accessibility()->segment(index) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const auto* segment = dynamic_cast<const SegmentInterface*>(child);
        // A segment of another control may carry the same index, so its parent has to be this
        // interface too.
        return segment && segment->parent() == this ? segment->index() : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        // Tools ask in screen coordinates, while the segments' rectangles are in widget
        // coordinates.
        const QPoint local = control()->mapFromGlobal(QPoint(x, y));
        for (int i = 0; i < control()->count(); ++i) {
            if (control()->segmentRect(i).contains(local))
                return child(i);
        }
        return nullptr;
    }
    // The chosen option, as a screen reader reads a picker's value.
    QString text(QAccessible::Text t) const override {
        // With nothing selected the index is -1, for which the title is empty.
        if (t == QAccessible::Value)
            return control()->title(control()->currentIndex());
        return QAccessibleWidget::text(t);
    }
};

}  // namespace

GeistSegmentedControlAccessibility::~GeistSegmentedControlAccessibility() {
    // Qt holds the registered interfaces, which refer to the control, so they must be removed here
    // or they would outlive it.
    titlesChanged();
}

void GeistSegmentedControlAccessibility::installFactory() {
    useAccessibleInterface<GeistSegmentedControl, ControlInterface>();
}

QString GeistSegmentedControlAccessibility::segmentName(const QString& title, const QString& option) {
    return title.isEmpty() ? option : title + QStringLiteral(": ") + option;
}

QAccessibleInterface* GeistSegmentedControlAccessibility::segment(int index) {
    if (index < 0 || index >= m_control.count())
        return nullptr;
    // Grows with zeros, so asking for segment 2 first makes that one alone.
    if (m_ids.size() < size_t(m_control.count()))
        m_ids.resize(size_t(m_control.count()), 0);
    if (m_ids[size_t(index)] == 0)
        m_ids[size_t(index)] =
            QAccessible::registerAccessibleInterface(new SegmentInterface(&m_control, index));
    return QAccessible::accessibleInterface(m_ids[size_t(index)]);
}

void GeistSegmentedControlAccessibility::titlesChanged() {
    for (const QAccessible::Id id : m_ids) {
        if (id != 0)
            QAccessible::deleteAccessibleInterface(id);
    }
    // Forgetting the ids makes the next request build new interfaces, even if the number of titles
    // is the same.
    m_ids.clear();
}

void GeistSegmentedControlAccessibility::selectionChanged(int before, int after) {
    // Announcing would create the segment interfaces, which is wasted work while no tool listens.
    if (!QAccessible::isActive())
        return;
    // An index of -1 yields no interface and so no event: going from -1 to 2 announces segment 2
    // alone.
    announceChecked(before);
    announceChecked(after);
}

void GeistSegmentedControlAccessibility::announceChecked(int index) {
    QAccessibleInterface* iface = segment(index);
    if (!iface)
        return;
    QAccessible::State changed;
    // This marks which flag changed, not its new value. The value comes from `state()`, so the
    // control's index must be updated before the announcement.
    changed.checked = true;
    QAccessibleStateChangeEvent event(iface, changed);
    QAccessible::updateAccessibility(&event);
}

}  // namespace tavelo
