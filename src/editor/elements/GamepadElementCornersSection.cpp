/*
 * Edits the outline of the selected control through a shape picker, one field for all radii and
 * four single-corner fields. The fields hold pairs of read and write functions that ask the editor
 * for the selected control on each call, so the same widgets serve whatever is selected. Writes go
 * through the corner commands to the editor, and the editor's signals lead back to refresh(),
 * which reads the shape and all values again. The shape also decides whether the fields or a note
 * are visible.
 */
#include "editor/elements/GamepadElementCornersSection.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "design/widgets/GeistLabel.h"
#include "editor/GamepadCustomizationEditor.h"
#include "editor/elements/GamepadInspectorFieldGrid.h"
#include "editor/elements/GamepadInspectorText.h"
#include "editor/views/GamepadInspectorMetricField.h"
#include "editor/views/GamepadMetricField.h"
#include "editor/views/GamepadMetricTextField.h"
#include "editor/views/GamepadShapeSegmentedPicker.h"

namespace tavelo {

namespace {

constexpr int kSectionSpacing = 12;  // points

struct CornerField {
    GamepadCorner corner;
    const char* title;
    const char* accessibilityLabel;
};

constexpr std::array<CornerField, 4> kCornerFields{{
    {GamepadCorner::topLeading, "TL", "Top left corner radius"},
    {GamepadCorner::topTrailing, "TR", "Top right corner radius"},
    {GamepadCorner::bottomTrailing, "BR", "Bottom right corner radius"},
    {GamepadCorner::bottomLeading, "BL", "Bottom left corner radius"},
}};

// Lists the shapes without corners, so a style added to the enum later shows the radius controls
// unless it is excluded here.
bool hasCorners(GamepadButtonShapeStyle shape) {
    return shape != GamepadButtonShapeStyle::polygon && shape != GamepadButtonShapeStyle::star;
}

}  // namespace

GamepadElementCornersSection::GamepadElementCornersSection(GamepadCustomizationEditor& editor,
                                                           ColorSchemeSource& schemes, QWidget* parent)
    : QWidget(parent)
    , m_editor(editor)
    , m_commands(editor)
    , m_shape(new GamepadShapeSegmentedPicker(schemes))
    , m_note(
          makeInspectorHelpText(schemes, QStringLiteral("Corner controls apply to rectangle-based shapes.")))
    , m_controls(new QWidget) {
    // The fields' bindings hold their own commands, so a field that commits while the section is being
    // destroyed never reaches into it.
    GamepadElementCornerCommands commands(editor);
    // Each lambda owns a copy of the local command object but only refers to the editor, which
    // must therefore outlive the fields. The setter is mutable because a captured copy would
    // otherwise be const inside it.
    m_all = new GamepadInspectorMetricField(
        schemes, QStringLiteral("All"), QStringLiteral("pt"), 0,
        {[commands, &editor] { return commands.allCornersRadius(editor.selectedControlID()); },
         [commands, &editor](double value) mutable {
             commands.setAllCornersRadius(editor.selectedControlID(), value);
         }},
        QStringLiteral("All corner radii in points"));
    QGridLayout* grid = makeInspectorFieldGrid();
    for (std::size_t i = 0; i < kCornerFields.size(); ++i) {
        // A fresh constant per pass gives each field's two lambdas their own corner.
        const GamepadCorner corner = kCornerFields[i].corner;
        auto* field = new GamepadMetricField(
            schemes, QString::fromLatin1(kCornerFields[i].title), QStringLiteral("pt"),
            {[commands, &editor, corner] {
                 return commands.cornerRadiusValue(editor.selectedControlID(), corner);
             },
             [commands, &editor, corner](double value) mutable {
                 commands.setCornerRadiusValue(editor.selectedControlID(), corner, value);
             }});
        field->textField()->setAccessibleName(QString::fromLatin1(kCornerFields[i].accessibilityLabel));
        // Stored by enum value and not by loop index, since cornerField() looks it up that way.
        // The four enumerators must therefore cover 0 to 3; a slot left null would break
        // refresh().
        m_corners[std::size_t(corner)] = field;
        grid->addWidget(field, int(i / 2), int(i % 2));
    }
    auto* controls = new QVBoxLayout(m_controls);
    controls->setContentsMargins(0, 0, 0, 0);
    controls->setSpacing(kSectionSpacing);
    controls->addWidget(m_all);
    controls->addLayout(grid);
    controls->addWidget(makeInspectorHelpText(
        schemes,
        QStringLiteral("Corner values can exceed the current component size; the rendered radius clamps "
                       "to the component bounds. Drag the purple dot to adjust all corners visually.")));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kSectionSpacing);
    layout->addWidget(m_shape);
    layout->addWidget(m_note);
    layout->addWidget(m_controls);

    connect(m_shape, &GamepadShapeSegmentedPicker::shapeChosen, this, [this](GamepadButtonShapeStyle shape) {
        m_commands.setShape(m_editor.selectedControlID(), shape);
    });
    // Document, selection and canvas size can change independently, so each has its own connection
    // to the same full refresh. The call below them fills in the starting values.
    connect(&editor, &GamepadCustomizationEditor::customizationChanged, this, [this] { refresh(); });
    connect(&editor, &GamepadCustomizationEditor::controlSelectionChanged, this, [this] { refresh(); });
    connect(&editor, &GamepadCustomizationEditor::canvasLayoutSizeChanged, this, [this] { refresh(); });
    refresh();
}

// Children deleted after this point may still write (a focused field commits); none of it reaches back.
GamepadElementCornersSection::~GamepadElementCornersSection() {
    // Cuts the way back from the editor while the members that refresh() uses still exist; QWidget
    // deletes the child fields only after those members are gone.
    disconnect(&m_editor, nullptr, this, nullptr);
}

// Reads the shape once, so the picker, the note and the controls agree. The note and the controls
// exclude each other: a star shows the note and hides the fields. The fields are read again even
// while hidden, so they are current when a shape with corners returns.
void GamepadElementCornersSection::refresh() {
    const GamepadButtonShapeStyle shape = m_commands.effectiveShape(m_editor.selectedControlID());
    m_shape->setShape(shape);
    m_note->setVisible(!hasCorners(shape));
    m_controls->setVisible(hasCorners(shape));
    m_all->refreshFromValue();
    for (GamepadMetricField* field : m_corners)
        field->refreshFromValue();
}

}  // namespace tavelo
