/*
 * Keeps one help text on a rounded surface in step with the editor. Each customizationChanged
 * signal leads to a new look at whether the customization has component items, and that yes or no
 * alone picks the wording. Colour scheme changes take a separate path: they only repaint the
 * surface.
 */
#include "editor/inspector/GamepadComponentEditingHint.h"

#include <QPainter>
#include <QVBoxLayout>

#include "design/ColorSchemeSource.h"
#include "design/widgets/GeistPainting.h"
#include "editor/GamepadCustomizationEditor.h"
#include "editor/GamepadEditorComponentItems.h"
#include "editor/GamepadInspectorTexts.h"
#include "editor/inspector/GamepadInspectorHelpText.h"

namespace tavelo {

GamepadComponentEditingHint::GamepadComponentEditingHint(GamepadCustomizationEditor& editor,
                                                         ColorSchemeSource& schemes, QWidget* parent)
    : QWidget(parent)
    , m_editor(editor)
    , m_schemes(schemes)
    , m_text(makeInspectorHelpText(schemes, QString())) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addWidget(m_text);
    connect(&editor, &GamepadCustomizationEditor::customizationChanged, this,
            &GamepadComponentEditingHint::refresh);
    // Repainting is enough for the surface, because paintEvent asks for the scheme anew each time.
    connect(&schemes, &ColorSchemeSource::colorSchemeChanged, this, [this] { update(); });
    // The label starts with an empty string, so this call gives it its first wording.
    refresh();
}

QString GamepadComponentEditingHint::text() const {
    return m_text->text();
}

void GamepadComponentEditingHint::refresh() {
    const QString text = componentEditingHint(hasComponentItems(m_editor.customization()));
    // A change that leaves the wording the same doesn't touch the label.
    if (text != m_text->text())
        m_text->setText(text);
}

void GamepadComponentEditingHint::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const ColorScheme scheme = m_schemes.colorScheme();
    GeistPainting::paintRoundedSurface(painter, rect(), 6, Geist::color(Geist::ColorToken::gray100, scheme),
                                       Geist::color(Geist::ColorToken::grayAlpha400, scheme), 1);
}

}  // namespace tavelo
