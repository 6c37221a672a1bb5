#include "design/widgets/GeistSegmentedControlAccessibility.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QWindow>

#include "design/widgets/GeistAccessibleFactory.h"
#include "design/widgets/GeistSegmentedControl.h"

namespace tavelo {

namespace {

class SegmentInterface : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    SegmentInterface(GeistSegmentedControl* control, int index) : m_control(control), m_index(index) {}

    int index() const { return m_index; }

    bool isValid() const override { return m_control && m_index < m_control->count(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return m_control && m_control->window() ? m_control->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_control); }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override {
        if (!isValid() || t != QAccessible::Name)
            return {};
        return GeistSegmentedControlAccessibility::segmentName(m_control->accessibleName(),
                                                               m_control->title(m_index));
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid())
            return {};
        return m_control->segmentRect(m_index).translated(m_control->mapToGlobal(QPoint(0, 0)));
    }
    QAccessible::Role role() const override { return QAccessible::RadioButton; }
    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.checkable = true;
        state.checked = m_control->currentIndex() == m_index;
        state.disabled = !m_control->isEnabled();
        state.invisible = !m_control->isVisible();
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& actionName) override {
        if (actionName == pressAction() && isValid() && m_control->isEnabled())
            emit m_control->activated(m_index);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<GeistSegmentedControl> m_control;
    int m_index;
};

class ControlInterface : public QAccessibleWidget {
public:
    explicit ControlInterface(GeistSegmentedControl* control)
        : QAccessibleWidget(control, QAccessible::Grouping) {}

    GeistSegmentedControl* control() const { return static_cast<GeistSegmentedControl*>(widget()); }

    int childCount() const override { return control()->accessibility() ? control()->count() : 0; }
    QAccessibleInterface* child(int index) const override {
        return control()->accessibility() ? control()->accessibility()->segment(index) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const auto* segment = dynamic_cast<const SegmentInterface*>(child);
        return segment && segment->parent() == this ? segment->index() : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint local = control()->mapFromGlobal(QPoint(x, y));
        for (int i = 0; i < control()->count(); ++i) {
            if (control()->segmentRect(i).contains(local))
                return child(i);
        }
        return nullptr;
    }
    // The chosen option, as a screen reader reads a picker's value.
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return control()->title(control()->currentIndex());
        return QAccessibleWidget::text(t);
    }
};

}  // namespace

GeistSegmentedControlAccessibility::~GeistSegmentedControlAccessibility() {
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
    m_ids.clear();
}

void GeistSegmentedControlAccessibility::selectionChanged(int before, int after) {
    if (!QAccessible::isActive())
        return;
    announceChecked(before);
    announceChecked(after);
}

void GeistSegmentedControlAccessibility::announceChecked(int index) {
    QAccessibleInterface* iface = segment(index);
    if (!iface)
        return;
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(iface, changed);
    QAccessible::updateAccessibility(&event);
}

}  // namespace tavelo
