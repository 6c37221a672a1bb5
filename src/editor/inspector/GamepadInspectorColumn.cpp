/*
 * Builds the inspector column and keeps it in step with the editor. Two accordions are made up
 * front from fixed section tables, one for a selected element and one for the keypad, and
 * refresh() shows one and hides the other, then updates the texts of the shown one. Three editor
 * signals lead to refresh(), which the constructor also calls once at its end. Content arrives
 * separately through setSectionContent(), which hands the factory to whichever accordions have the
 * section. The editor is held by reference and must outlive the column.
 */
#include "editor/inspector/GamepadInspectorColumn.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include "design/widgets/GeistDivider.h"
#include "editor/GamepadControlLookups.h"
#include "editor/GamepadCustomizationEditor.h"
#include "editor/GamepadEditorComponentItems.h"
#include "editor/GamepadEditorDesignerPort.h"
#include "editor/GamepadInspectorTexts.h"
#include "editor/inspector/GamepadInspectorAccordion.h"
#include "editor/inspector/GamepadInspectorHeader.h"

namespace tavelo {

namespace {

using S = GamepadInspectorAccordionSection;

// The Output section holds the host's view directly; the others stack their rows.
const std::vector<GamepadInspectorAccordion::SectionSpec>& elementSections() {
    // The order here is the order on screen, and the number is the spacing between the section's
    // rows: 8 for Haptic, say, against 12 for Style. Built on the first call and kept, so the
    // returned reference stays valid.
    static const std::vector<GamepadInspectorAccordion::SectionSpec> sections{
        {S::output, 0},
        {S::selectedElementIdentity, 12},
        {S::selectedElementArrangement, 12},
        {S::selectedElementStyle, 12},
        {S::selectedElementHaptic, 8},
        {S::selectedElementFill, 12},
        {S::selectedElementPosition, 12},
        {S::selectedElementLayout, 8},
        {S::selectedElementCorners, 12},
        {S::selectedElementEffects, 12},
    };
    return sections;
}

const std::vector<GamepadInspectorAccordion::SectionSpec>& keypadSections() {
    // S::output is the one section also found in the element table. refresh() uses the identity,
    // application, device and components entries without a null check, so they have to stay in
    // this list.
    static const std::vector<GamepadInspectorAccordion::SectionSpec> sections{
        {S::output, 0},        {S::keypadIdentity, 12},   {S::keypadApplication, 12},
        {S::keypadDevice, 12}, {S::keypadAppearance, 12}, {S::keypadBackground, 12},
        {S::keypadEditor, 12}, {S::keypadComponents, 12},
    };
    return sections;
}

constexpr int kPadding = 16;

}  // namespace

GamepadInspectorColumn::GamepadInspectorColumn(GamepadCustomizationEditor& editor, ColorSchemeSource& schemes,
                                               Form form, QWidget* parent)
    : QWidget(parent)
    , m_editor(editor)
    , m_header(new GamepadInspectorHeader(editor, schemes))
    , m_element(new GamepadInspectorAccordion(editor, schemes, elementSections()))
    , m_keypad(new GamepadInspectorAccordion(editor, schemes, keypadSections())) {
    setAccessibleName(QStringLiteral("Inspector"));
    // Output starts hidden in both accordions; setSectionContent() shows it when a factory
    // arrives.
    m_element->setSectionShown(S::output, false);
    m_keypad->setSectionShown(S::output, false);

    auto* content = new QWidget;
    auto* accordions = new QVBoxLayout(content);
    accordions->setSpacing(0);
    accordions->addWidget(m_element);
    accordions->addWidget(m_keypad);
    // Takes up the spare height, so a few closed sections stay at the top instead of spreading
    // out.
    accordions->addStretch(1);

    auto* column = new QVBoxLayout(this);
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    if (form == Form::wide) {
        auto* headerBlock = new QWidget;
        auto* headerLayout = new QVBoxLayout(headerBlock);
        headerLayout->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
        headerLayout->addWidget(m_header);
        accordions->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
        m_scroll = new QScrollArea;
        // The content already has its layout at this point, which QScrollArea needs in order to
        // size the widget it is given.
        m_scroll->setWidget(content);
        m_scroll->setWidgetResizable(true);
        m_scroll->setFrameShape(QFrame::NoFrame);
        // Its fields are the Tab stops, each scrolled into view as it takes the focus; a click on a caption
        // still takes the focus from a field, which saves what was typed.
        m_scroll->setFocusPolicy(Qt::ClickFocus);
        // The content follows the viewport's width, so there is nothing to scroll sideways. Hiding
        // the vertical bar leaves wheel scrolling and scrolling to the focused field working.
        m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The column paints its own background; the viewport must not fill over it.
        m_scroll->viewport()->setAutoFillBackground(false);
        // Has to come after setWidget(), which turns this property on for the widget it takes.
        content->setAutoFillBackground(false);
        column->addWidget(headerBlock);
        column->addWidget(new GeistDivider(schemes));
        column->addWidget(m_scroll, 1);
    } else {
        // No scroll area is made in this form, so m_scroll stays null and scrollArea() returns
        // null.
        accordions->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(8);
        column->addWidget(m_header);
        column->addWidget(content);
    }

    for (auto signal :
         {&GamepadCustomizationEditor::customizationChanged,
          &GamepadCustomizationEditor::controlSelectionChanged, &GamepadCustomizationEditor::setupsChanged})
        connect(&editor, signal, this, &GamepadInspectorColumn::refresh);
    refresh();
}

// Asks for the accordion's own hidden state rather than isVisible(), so the answer also holds
// while the column itself is off screen.
GamepadInspectorAccordion* GamepadInspectorColumn::shownAccordion() const {
    return m_element->isHidden() ? m_keypad : m_element;
}

void GamepadInspectorColumn::setSectionContent(GamepadInspectorAccordionSection section,
                                               ContentFactory factory) {
    // For Output both accordions match and get their own copy of the factory. It can therefore run
    // more than once and has to make a new widget on each call.
    for (GamepadInspectorAccordion* accordion : {m_element, m_keypad}) {
        if (GamepadInspectorSection* found = accordion->section(section)) {
            found->setContentFactory(factory);
            // An empty factory converts to false, so passing one hides Output again.
            if (section == S::output)
                accordion->setSectionShown(section, bool(factory));
        }
    }
}

void GamepadInspectorColumn::refresh() {
    const bool element = m_editor.hasSelectedElement();
    m_element->setShown(element);
    m_keypad->setShown(!element);
    if (element) {
        m_element->section(S::selectedElementIdentity)
            ->setSubtitle(elementTitle(m_editor, m_editor.selectedControlID()));
        // The keypad's texts may go stale while an element is selected. Clearing the selection
        // runs refresh() again, and that brings them up to date.
        return;
    }
    m_keypad->section(S::keypadIdentity)->setSubtitle(keypadIdentitySubtitle(m_editor));
    m_keypad->section(S::keypadApplication)->setSubtitle(attachedApplicationSubtitle(m_editor));
    m_keypad->section(S::keypadDevice)
        ->setSubtitle(deviceCanvasSubtitle(currentDeviceFrame(m_editor.customization())));
    const bool hasComponents = hasComponentItems(m_editor.customization());
    m_keypad->section(S::keypadComponents)->setTitle(componentsSectionTitle(hasComponents));
}

}  // namespace tavelo
