/*
 * Presents a setup row to assistive tools and reports its changes to them. The interface class
 * holds no state of its own: a query reads the row's flags, badges and selection area at that
 * moment. announceSetupRowChange works the other way, comparing a fresh snapshot of the row with
 * the last one and sending events for the differences. It has to run after the row has updated its
 * texts and flags.
 */
#include "editor/views/GamepadSetupRowAccessibility.h"

#include <QAccessibleWidget>
#include <utility>

#include "design/widgets/GeistAccessibleFactory.h"
#include "design/widgets/GeistAccessibleStates.h"
#include "editor/views/GamepadSetupBadges.h"
#include "editor/views/GamepadSetupRow.h"

namespace tavelo {

namespace {

class SetupRowInterface : public QAccessibleWidget {
public:
    explicit SetupRowInterface(GamepadSetupRow* row) : QAccessibleWidget(row, QAccessible::ListItem) {}

    GamepadSetupRow* row() const { return static_cast<GamepadSetupRow*>(widget()); }

    QString text(QAccessible::Text t) const override {
        switch (t) {
            case QAccessible::Name:
                return row()->selectionArea()->accessibleName();
            case QAccessible::Description:
                return row()->selectionArea()->accessibleDescription();
            case QAccessible::Value:
                return row()->badges()->titles().join(QStringLiteral(", "));
            default:
                return QAccessibleWidget::text(t);
        }
    }
    // The edited setup is the list's selected item; the setups gathered with Ctrl+click for a drag or a
    // deletion are checked, so the two never read the same.
    QAccessible::State state() const override {
        // The base state is kept as the start, so what the widget itself reports, such as focus,
        // is not lost.
        QAccessible::State state = QAccessibleWidget::state();
        state.selectable = true;
        state.selected = row()->isSelectedSetup();
        state.checkable = true;
        state.checked = row()->isMultiSelected();
        state.expandable = true;
        state.expanded = row()->isExpanded();
        state.collapsed = !row()->isExpanded();
        return state;
    }

    // Press chooses the setup for editing, as a click on its name does.
    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& actionName) override {
        // choose clicks at the row's choicePoint, so a press takes the same path as the mouse.
        if (actionName == pressAction())
            row()->choose();
        else
            QAccessibleWidget::doAction(actionName);
    }
};

}  // namespace

void useSetupRowAccessibleInterface() {
    useAccessibleInterface<GamepadSetupRow, SetupRowInterface>();
}

void announceSetupRowChange(GamepadSetupRow& row, std::optional<GamepadSetupRowAnnounced>& told) {
    const GamepadSetupRowAnnounced now{row.selectionArea()->accessibleName(), row.isSelectedSetup(),
                                       row.isMultiSelected(), row.isExpanded()};
    // The snapshot is stored before the early return, so a change made off screen is noted and not
    // reported late when the row shows again.
    const std::optional<GamepadSetupRowAnnounced> before = std::exchange(told, now);
    if (!before || !row.isVisible() || !QAccessible::isActive())
        return;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&row);
    if (now.name != before->name) {
        QAccessibleEvent named(iface, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&named);
    }
    // The bits say which states flipped, not their new values: a row going from selected and open
    // to neither marks selected and expanded, and an unchanged checked stays 0.
    QAccessible::State changed;
    changed.selected = now.selected != before->selected;
    changed.checked = now.checked != before->checked;
    changed.expanded = now.expanded != before->expanded;
    announceAccessibleStates(iface, changed);
}

}  // namespace tavelo
