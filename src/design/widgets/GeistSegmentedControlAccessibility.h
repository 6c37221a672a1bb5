#pragma once

#include <QAccessible>
#include <QString>
#include <vector>

namespace tavelo {

class GeistSegmentedControl;

// The segmented control's side of the accessibility layer: the control is a group of radio buttons, one
// per segment, each named "<title>: <option>" after the control's accessible name (its title) and checked
// when chosen; pressing one chooses it as a click does. Segment interfaces are made when a tool first
// asks and go with the titles or the control. Main thread.
class GeistSegmentedControlAccessibility {
public:
    explicit GeistSegmentedControlAccessibility(GeistSegmentedControl& control) : m_control(control) {}
    ~GeistSegmentedControlAccessibility();
    GeistSegmentedControlAccessibility(const GeistSegmentedControlAccessibility&) = delete;
    GeistSegmentedControlAccessibility& operator=(const GeistSegmentedControlAccessibility&) = delete;

    // Makes segmented controls answer with their segments; idempotent. Call before a control is built.
    static void installFactory();

    // "<title>: <option>", or the option alone when the control has no title.
    static QString segmentName(const QString& title, const QString& option);

    // The interface of segment `index`, made on first use; none out of range.
    QAccessibleInterface* segment(int index);

    // The titles changed: the old segments are gone.
    void titlesChanged();
    // The chosen segment moved from `before` to `after` (-1 for none).
    void selectionChanged(int before, int after);

private:
    void announceChecked(int index);

    GeistSegmentedControl& m_control;
    std::vector<QAccessible::Id> m_ids;  // by segment; 0 where none was made
};

}  // namespace tavelo
