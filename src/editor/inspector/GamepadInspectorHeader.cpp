/*
 * Lays out the inspector's header and fills its texts from the editor. The constructor builds a
 * title row with the zoom, a scope line and a badge, then connects the editor's signals and
 * refreshes once. Broad changes go through refresh(), which also covers the zoom; zoom steps go to
 * refreshZoom() alone. Both compare with what is already shown, so repeated signals cause little
 * work. The text getters read the labels themselves, so they report what is on display.
 */
#include "editor/inspector/GamepadInspectorHeader.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "design/widgets/GeistAccessibleText.h"
#include "design/widgets/GeistLabel.h"
#include "design/widgets/GeistPainting.h"
#include "design/widgets/GeistSymbol.h"
#include "editor/GamepadCustomizationEditor.h"
#include "editor/GamepadInspectorTexts.h"
#include "editor/views/GamepadEditorSymbol.h"

namespace tavelo {

// The context badge's capsule, drawn behind its icon and text.
class GamepadInspectorHeader::Badge : public QWidget {
public:
    // The badge paints its own colours, so it gives its scheme link a callback that repaints it.
    Badge(ColorSchemeSource& schemes) : m_scheme(schemes, this, [this] { update(); }) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const ColorScheme scheme = m_scheme.scheme();
        // A radius of half the height turns the ends into half circles. Dividing by 2.0 keeps the
        // fraction: a badge 33 high gets 16.5.
        GeistPainting::paintRoundedSurface(painter, rect(), height() / 2.0,
                                           Geist::color(Geist::ColorToken::gray100, scheme),
                                           Geist::color(Geist::ColorToken::grayAlpha400, scheme), 1);
    }

private:
    GeistSchemeLink m_scheme;
};

GamepadInspectorHeader::GamepadInspectorHeader(GamepadCustomizationEditor& editor, ColorSchemeSource& schemes,
                                               QWidget* parent)
    : QWidget(parent)
    , m_editor(editor)
    , m_zoom(new GeistLabel(schemes, QString(), Geist::TypographyToken::label13Mono))
    , m_scope(new GeistLabel(schemes, QString(), Geist::TypographyToken::copy13, Geist::ColorToken::gray900))
    , m_badge(new Badge(schemes))
    , m_badgeIcon(new GeistSymbol(schemes, QIcon(), 14, Geist::ColorToken::gray1000))
    , m_context(new GeistLabel(schemes, QString(), Geist::TypographyToken::label13)) {
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(12);
    // Both ends of the row align on the baseline, so the large heading and the small zoom text
    // stand on one line.
    titleRow->addWidget(
        new GeistLabel(schemes, QStringLiteral("Inspector"), Geist::TypographyToken::heading20), 0,
        Qt::AlignBaseline);
    titleRow->addStretch(1);
    // Keeps a gap before the zoom when the row is so narrow that the stretch shrinks to nothing.
    titleRow->addSpacing(8);
    titleRow->addWidget(m_zoom, 0, Qt::AlignBaseline);

    auto* badgeRow = new QHBoxLayout(m_badge);
    badgeRow->setContentsMargins(12, 8, 12, 8);
    badgeRow->setSpacing(6);
    badgeRow->addWidget(m_badgeIcon);
    badgeRow->addWidget(m_context, 1);
    // Maximum lets the badge shrink in a narrow column but stops it growing past its contents, so
    // the capsule hugs its text.
    m_badge->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addLayout(titleRow);
    column->addWidget(m_scope);
    column->addWidget(m_badge, 0, Qt::AlignLeft);

    for (auto signal :
         {&GamepadCustomizationEditor::customizationChanged,
          &GamepadCustomizationEditor::controlSelectionChanged, &GamepadCustomizationEditor::setupsChanged,
          &GamepadCustomizationEditor::viewStateChanged, &GamepadCustomizationEditor::environmentChanged})
        connect(&editor, signal, this, &GamepadInspectorHeader::refresh);
    // The zoom changes at every step of a gesture: only its text follows.
    connect(&editor, &GamepadCustomizationEditor::canvasZoomChanged, this,
            &GamepadInspectorHeader::refreshZoom);
    refresh();
}

QString GamepadInspectorHeader::zoomText() const {
    return m_zoom->text();
}

QString GamepadInspectorHeader::scopeText() const {
    return m_scope->text();
}

QString GamepadInspectorHeader::contextText() const {
    return m_context->text();
}

void GamepadInspectorHeader::refreshZoom() {
    // Most refreshes come with other changes: the stored zoom still shows as it did.
    const double stored = m_editor.preferences().canvasZoomValue();
    // m_shownZoom is empty before the first call and an empty optional equals no number, so the
    // first refresh fills the text whatever the stored zoom is.
    if (stored == m_shownZoom)
        return;
    m_shownZoom = stored;
    const QString zoom = canvasZoomPercentText(stored);
    // A new value that gives the same text leaves the label and its accessible name alone.
    if (zoom != m_zoom->text()) {
        m_zoom->setText(zoom);
        setAccessibleNameIfNew(m_zoom, QStringLiteral("Canvas zoom ") + zoom);
    }
}

void GamepadInspectorHeader::refresh() {
    refreshZoom();
    const bool element = m_editor.hasSelectedElement();
    m_scope->setText(inspectorScopeText(element));
    const QString context = inspectorContextText(m_editor);
    // Compared first because many of the signals that lead here leave the context as it was.
    if (context != m_context->text())
        m_context->setText(context);
    const QString symbol = element ? QStringLiteral("scope") : QStringLiteral("iphone");
    // m_badgeSymbol starts empty and so differs from both names, which makes the first refresh set
    // the icon. Later ones load it again only when the selection switches between element and
    // keypad.
    if (symbol != m_badgeSymbol) {
        m_badgeSymbol = symbol;
        m_badgeIcon->setIcon(gamepadEditorSymbol(symbol));
    }
}

}  // namespace tavelo
