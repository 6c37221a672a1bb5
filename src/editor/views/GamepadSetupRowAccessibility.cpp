#include "editor/views/GamepadSetupRowAccessibility.h"

#include <QAccessibleWidget>

#include "design/widgets/GeistAccessibleFactory.h"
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
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.selectable = true;
        state.multiSelectable = true;
        state.selected = row()->isSelectedSetup() || row()->isMultiSelected();
        state.expandable = true;
        state.expanded = row()->isExpanded();
        state.collapsed = !row()->isExpanded();
        return state;
    }
};

}  // namespace

void useSetupRowAccessibleInterface() {
    useAccessibleInterface<GamepadSetupRow, SetupRowInterface>();
}

void announceSetupRowChange(GamepadSetupRow& row) {
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent named(&row, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
    QAccessible::State changed;
    changed.selected = true;
    changed.expanded = true;
    changed.collapsed = true;
    QAccessibleStateChangeEvent state(&row, changed);
    QAccessible::updateAccessibility(&state);
}

}  // namespace tavelo
