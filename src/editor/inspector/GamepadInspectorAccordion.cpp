/*
 * Stacks inspector sections in a column with a divider above each, and hides the dividers that
 * would separate nothing. Dividers and sections sit in two parallel lists, where equal indexes
 * belong together. Changing a section's visibility through setSectionShown recomputes the
 * dividers, so hiding a section directly would leave them out of step.
 */
#include "editor/inspector/GamepadInspectorAccordion.h"

#include <QVBoxLayout>

#include "design/widgets/GeistDivider.h"

namespace tavelo {

GamepadInspectorAccordion::GamepadInspectorAccordion(GamepadCustomizationEditor& editor,
                                                     ColorSchemeSource& schemes,
                                                     const std::vector<SectionSpec>& sections,
                                                     QWidget* parent)
    : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (const SectionSpec& spec : sections) {
        auto* divider = new GeistDivider(schemes);
        auto* section = new GamepadInspectorSection(editor, schemes, spec.section, spec.rowSpacing);
        column->addWidget(divider);
        column->addWidget(section);
        // Both lists grow together in each pass, which arrangeDividers relies on when it uses one
        // index for both.
        m_dividers.push_back(divider);
        m_sections.push_back(section);
    }
    arrangeDividers();
}

// A linear search that returns null if the accordion was built without the wanted section, so
// callers have to check.
GamepadInspectorSection* GamepadInspectorAccordion::section(GamepadInspectorAccordionSection wanted) const {
    for (GamepadInspectorSection* section : m_sections) {
        if (section->section() == wanted)
            return section;
    }
    return nullptr;
}

// Asking for a section this accordion doesn't have does nothing.
void GamepadInspectorAccordion::setSectionShown(GamepadInspectorAccordionSection wanted, bool shown) {
    if (GamepadInspectorSection* found = section(wanted)) {
        found->setVisible(shown);
        arrangeDividers();
    }
}

void GamepadInspectorAccordion::setShown(bool shown) {
    // isHidden reflects the accordion's own state, whereas isVisible would also be false while the
    // window is closed. The test therefore works before the window is shown.
    if (shown == !isHidden())
        return;
    setVisible(shown);
    // Sections make their content as the accordion comes into view and drop it as it leaves, also while
    // the window is not on screen (when no show or hide events reach them).
    for (GamepadInspectorSection* section : m_sections)
        section->refresh();
}

// Sections come in the order they were given to the constructor. Those not explicitly hidden count
// as shown, even while the accordion itself is out of view.
std::vector<GamepadInspectorAccordionSection> GamepadInspectorAccordion::shownSections() const {
    std::vector<GamepadInspectorAccordionSection> shown;
    for (const GamepadInspectorSection* section : m_sections) {
        if (!section->isHidden())
            shown.push_back(section->section());
    }
    return shown;
}

int GamepadInspectorAccordion::shownDividerCount() const {
    int count = 0;
    for (const GeistDivider* divider : m_dividers)
        count += divider->isHidden() ? 0 : 1;
    return count;
}

// A divider shows only if its own section is shown and an earlier one is too. With sections shown,
// hidden, shown, only the third divider appears; with hidden, shown, shown, again only the third,
// so the first visible section never has a line above it.
void GamepadInspectorAccordion::arrangeDividers() {
    bool anyBefore = false;
    for (std::size_t index = 0; index < m_sections.size(); ++index) {
        const bool shown = !m_sections[index]->isHidden();
        m_dividers[index]->setVisible(shown && anyBefore);
        anyBefore = anyBefore || shown;
    }
}

}  // namespace tavelo
