#include "design/widgets/GeistAccessibleUpdateFilter.h"

#include <QAccessible>
#include <QObject>
#include <QWidget>
#include <unordered_map>
#include <utility>

namespace tavelo {

namespace {

// What the filter knows of a widget: whether it was ever on screen, and which of its changes wait for it to
// show again. A record goes with its widget.
struct Record {
    bool shown = false;
    bool nameWaits = false;
    bool descriptionWaits = false;
    bool enabledWaits = false;
};

// A change of the enabled state alone: a section's body taken out of the Tab order as it closes turns every
// widget in it, hundreds, while most of them stay off screen.
bool onlyEnabledChanged(const QAccessibleEvent& event) {
    if (event.type() != QAccessible::StateChanged)
        return false;
    QAccessible::State enabled;
    enabled.disabled = true;
    return static_cast<const QAccessibleStateChangeEvent&>(event).changedStates() == enabled;
}

// Kept to the process's end: a widget may outlive the statics.
std::unordered_map<QObject*, Record>& records() {
    static auto* map = new std::unordered_map<QObject*, Record>;
    return *map;
}

Record& recordOf(QObject* widget) {
    auto [it, made] = records().try_emplace(widget);
    if (made)
        QObject::connect(widget, &QObject::destroyed, [widget] { records().erase(widget); });
    return it->second;
}

void filter(QAccessibleEvent* event);

// With no handler installed, Qt hands an event to its platform bridge.
void passOn(QAccessibleEvent* event) {
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(&filter);
}

void tell(QObject* widget, QAccessible::Event type) {
    QAccessibleEvent event(widget, type);
    passOn(&event);
}

void filter(QAccessibleEvent* event) {
    auto* widget = qobject_cast<QWidget*>(event->object());
    // Events of a widget's parts (a list's rows, a canvas's controls) and of other objects go on as they are.
    if (!widget || event->child() >= 0) {
        passOn(event);
        return;
    }
    const QAccessible::Event type = event->type();
    const bool renamed = type == QAccessible::NameChanged || type == QAccessible::DescriptionChanged;
    const bool enabledChanged = onlyEnabledChanged(*event);
    if ((renamed || enabledChanged) && !widget->isVisible()) {
        const auto found = records().find(widget);
        if (found != records().end() && found->second.shown) {
            Record& record = found->second;
            (enabledChanged                     ? record.enabledWaits
             : type == QAccessible::NameChanged ? record.nameWaits
                                                : record.descriptionWaits) = true;
        }
        return;
    }
    passOn(event);
    // A widget on screen, or one just hidden (Qt tells of each widget a hide takes off the screen), is one
    // a tool may have met.
    if (widget->isVisible() || type == QAccessible::ObjectHide) {
        Record& record = recordOf(widget);
        record.shown = true;
        if (type != QAccessible::ObjectShow)
            return;
        if (std::exchange(record.nameWaits, false))
            tell(widget, QAccessible::NameChanged);
        if (std::exchange(record.descriptionWaits, false))
            tell(widget, QAccessible::DescriptionChanged);
        if (std::exchange(record.enabledWaits, false)) {
            QAccessible::State enabled;
            enabled.disabled = true;
            QAccessibleStateChangeEvent change(widget, enabled);
            passOn(&change);
        }
    }
}

}  // namespace

void GeistAccessibleUpdateFilter::install() {
    static const bool installed = [] {
        QAccessible::installUpdateHandler(&filter);
        return true;
    }();
    (void)installed;
}

}  // namespace tavelo
