/*
 * Builds two number fields for the width and height of the selected element and keeps them in step
 * with the editor. Each field reads and writes through three bindings that hold their own copy of
 * the frame commands, so values pass between field and editor without going through the section.
 * The section's part is the return path: an editor signal calls refresh, which has both fields
 * read their value again.
 */
#include "editor/elements/GamepadElementLayoutSection.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "design/widgets/GeistLabel.h"
#include "editor/GamepadCustomizationEditor.h"
#include "editor/elements/GamepadInspectorFieldGrid.h"
#include "editor/elements/GamepadInspectorText.h"
#include "editor/views/GamepadInspectorMetricField.h"

namespace tavelo {

namespace {

constexpr int kBlockSpacing = 8;  // points
constexpr int kFractionDigits = 2;

}  // namespace

GamepadElementLayoutSection::GamepadElementLayoutSection(GamepadCustomizationEditor& editor,
                                                         ColorSchemeSource& schemes, QWidget* parent)
    : QWidget(parent), m_editor(editor), m_commands(editor) {
    // The fields' bindings hold their own commands, so a field that commits while the section is being
    // destroyed never reaches into it.
    GamepadElementFrameCommands commands(editor);
    // The helper captures by reference because it runs only inside this constructor. The bindings
    // it creates outlive it, so they copy the commands and the metric; capturing either by
    // reference would leave them dangling. The setter is mutable because a lambda's copied
    // captures are otherwise const.
    const auto sizeField = [&](const QString& title, GamepadFrameMetric metric, const QString& label) {
        return new GamepadInspectorMetricField(
            schemes, title, QStringLiteral("pt"), kFractionDigits,
            {[commands, metric] { return commands.selectedFrameMetric(metric); },
             [commands, metric](double value) mutable { commands.setSelectedFrameMetric(metric, value); },
             [commands, metric] { return commands.selectedFrameMetricEdit(metric); }},
            label);
    };
    m_width =
        sizeField(QStringLiteral("Width"), GamepadFrameMetric::width, QStringLiteral("Width in points"));
    m_height =
        sizeField(QStringLiteral("Height"), GamepadFrameMetric::height, QStringLiteral("Height in points"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kBlockSpacing);
    layout->addWidget(makeInspectorTitle(schemes, QStringLiteral("Dimensions (pt)")));
    QGridLayout* grid = makeInspectorFieldGrid();
    grid->addWidget(m_width, 0, 0);
    grid->addWidget(m_height, 0, 1);
    layout->addLayout(grid);
    layout->addWidget(makeInspectorHelpText(
        schemes,
        QStringLiteral("Width sets the horizontal size. Height sets the vertical size. Both use canvas "
                       "points and stay within the phone screen.")));

    // A new selection or canvas size can change the numbers shown without an edit to the document,
    // so each signal needs its own connection.
    connect(&editor, &GamepadCustomizationEditor::customizationChanged, this, [this] { refresh(); });
    connect(&editor, &GamepadCustomizationEditor::controlSelectionChanged, this, [this] { refresh(); });
    connect(&editor, &GamepadCustomizationEditor::canvasLayoutSizeChanged, this, [this] { refresh(); });
}

// Children deleted after this point may still write (a focused field commits); none of it reaches back.
GamepadElementLayoutSection::~GamepadElementLayoutSection() {
    // Qt would drop these connections only in the QObject destructor, which runs after the QWidget
    // destructor has deleted the child fields. A commit during that deletion could otherwise call
    // refresh on a section whose own part is already destroyed.
    disconnect(&m_editor, nullptr, this, nullptr);
}

void GamepadElementLayoutSection::refresh() {
    m_width->refreshFromValue();
    m_height->refreshFromValue();
}

}  // namespace tavelo
