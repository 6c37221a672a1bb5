#pragma once

#include <QWidget>
#include <map>
#include <vector>

#include "editor/GamepadInspectorAccordionSection.h"
#include "editor/inspector/GamepadInspectorSection.h"

class QVBoxLayout;

namespace tavelo {

class ColorSchemeSource;
class GamepadCustomizationEditor;
class GeistDivider;

// A column of inspector sections in a fixed order with a divider between each shown section and the
// next. A section can be left out (the Output section without the host's view).
class GamepadInspectorAccordion : public QWidget {
    Q_OBJECT

public:
    struct SectionSpec {
        GamepadInspectorAccordionSection section;
        int rowSpacing = 12;
    };

    GamepadInspectorAccordion(GamepadCustomizationEditor& editor, ColorSchemeSource& schemes,
                              const std::vector<SectionSpec>& sections, QWidget* parent = nullptr);

    // Null for a section this accordion does not have.
    GamepadInspectorSection* section(GamepadInspectorAccordionSection section) const;
    void setSectionShown(GamepadInspectorAccordionSection section, bool shown);
    // Shows or hides the whole accordion; open sections shown for the first time make their content.
    void setShown(bool shown);
    // The sections shown, in order.
    std::vector<GamepadInspectorAccordionSection> shownSections() const;
    // Dividers shown, between consecutive shown sections.
    int shownDividerCount() const;

private:
    void arrangeDividers();

    std::vector<GamepadInspectorSection*> m_sections;
    std::vector<GeistDivider*> m_dividers;  // m_dividers[i] stands above m_sections[i]
};

}  // namespace tavelo
