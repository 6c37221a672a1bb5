#pragma once

#include <QWidget>
#include <functional>

#include "editor/GamepadInspectorAccordionSection.h"

class QScrollArea;

namespace tavelo {

class ColorSchemeSource;
class GamepadCustomizationEditor;
class GamepadInspectorAccordion;
class GamepadInspectorHeader;

// The editor's inspector: the header, then the selected element's sections while an element is selected
// and the keypad's sections otherwise. Wide, the header stays put above a divider and a scrolling
// accordion; compact (inside the narrow layout's own scrolling panel) the two are simply stacked.
//
// Each section's content comes from a factory, run the first time the section opens in this column; the
// widget it makes is kept and refreshes itself. The Output section belongs to both accordions (one
// content each) and shows only once its content is given.
class GamepadInspectorColumn : public QWidget {
    Q_OBJECT

public:
    enum class Form { wide, compact };
    using ContentFactory = std::function<QWidget*()>;

    GamepadInspectorColumn(GamepadCustomizationEditor& editor, ColorSchemeSource& schemes, Form form,
                           QWidget* parent = nullptr);

    void setSectionContent(GamepadInspectorAccordionSection section, ContentFactory factory);

    GamepadInspectorHeader* header() const { return m_header; }
    GamepadInspectorAccordion* elementAccordion() const { return m_element; }
    GamepadInspectorAccordion* keypadAccordion() const { return m_keypad; }
    // The accordion shown now.
    GamepadInspectorAccordion* shownAccordion() const;
    QScrollArea* scrollArea() const { return m_scroll; }

private:
    void refresh();

    GamepadCustomizationEditor& m_editor;
    GamepadInspectorHeader* m_header;
    GamepadInspectorAccordion* m_element;
    GamepadInspectorAccordion* m_keypad;
    QScrollArea* m_scroll = nullptr;
};

}  // namespace tavelo
