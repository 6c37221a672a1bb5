/*
 * Builds and updates a setup's strip and the details area below it, and turns a click's position
 * into an editor action. After the editor's setups change, refresh copies the setup into labels,
 * icon, tooltips and accessible texts, and announces the difference. It relies on the base tile
 * having read the selection flags first. Keyboard presses on the chevron and the tile's choose
 * both go through clicked with a computed point, so mouse and keyboard share one path. The strip
 * itself is painted from the event filter.
 */
#include "editor/views/GamepadSetupRow.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "design/widgets/GeistAccessibleText.h"
#include "design/widgets/GeistFocusRing.h"
#include "design/widgets/GeistLabel.h"
#include "design/widgets/GeistPainting.h"
#include "design/widgets/GeistSymbol.h"
#include "editor/GamepadCustomizationEditor.h"
#include "editor/views/GamepadEditorSymbol.h"
#include "editor/views/GamepadSetupBadges.h"
#include "editor/views/GamepadSetupRowAccessibility.h"

namespace tavelo {

namespace {

// The disclosure chevron as a button of its own: Tab reaches it after its row, and Return or Space opens
// or closes the details. The row takes its clicks, so it is drawn by its parts and shows only the ring.
class ChevronButton final : public QAbstractButton {
public:
    // The scheme is a callback asked when the ring is painted, so the ring follows a scheme change
    // without being told.
    explicit ChevronButton(std::function<ColorScheme()> scheme)
        : m_scheme(std::move(scheme)), m_focusRing(new GeistFocusRing(this)) {
        setFocusPolicy(Qt::TabFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!m_focusRing->isShown())
            return;
        QPainter painter(this);
        // At its smallest the button is 32 by 46 (12 + 12 + 8 wide, 12 + 22 + 12 high), which puts
        // the ring at x 4 to 32 and y 6 to 40.
        GeistFocusRing::paint(painter, QRectF(rect()).adjusted(4, 6, 0, -6), 6, m_scheme());
    }

private:
    std::function<ColorScheme()> m_scheme;
    GeistFocusRing* m_focusRing;
};

}  // namespace

GamepadSetupRow::GamepadSetupRow(GamepadCustomizationEditor& editor, ColorSchemeSource& schemes,
                                 const QUuid& profileID, QWidget* parent)
    : GamepadSetupTile(editor, schemes, profileID, parent)
    , m_strip(new QWidget)
    , m_chevron(new ChevronButton([this] { return scheme(); }))
    , m_chevronSymbol(new GeistSymbol(schemes, gamepadEditorSymbol(QStringLiteral("chevron.right")), 10,
                                      Geist::ColorToken::gray900))
    , m_selection(new QWidget)
    , m_name(new GeistLabel(schemes, QString(), Geist::TypographyToken::heading14))
    , m_badges(new GamepadSetupBadges(schemes, 12, 13, 8))
    , m_details(new QWidget)
    , m_detailsLayout(new QVBoxLayout(m_details)) {
    useSetupRowAccessibleInterface();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_strip);
    layout->addWidget(m_details);
    m_details->hide();
    m_detailsLayout->setContentsMargins(8, 0, 8, 4);
    m_detailsLayout->setSpacing(8);

    // The strip is painted by the row (its fill and border follow the setup's state), and its parts
    // leave the clicks to the row.
    m_strip->installEventFilter(this);
    auto* stripLayout = new QHBoxLayout(m_strip);
    stripLayout->setContentsMargins(0, 0, 0, 0);
    stripLayout->setSpacing(0);
    auto* chevronLayout = new QHBoxLayout(m_chevron);
    chevronLayout->setContentsMargins(12, 12, 8, 12);
    m_chevronSymbol->setFixedSize(12, 22);
    chevronLayout->addWidget(m_chevronSymbol);
    stripLayout->addWidget(m_chevron);
    auto* selectionLayout = new QHBoxLayout(m_selection);
    selectionLayout->setContentsMargins(0, 12, 12, 12);
    selectionLayout->setSpacing(8);
    m_name->setMinimumHeight(22);
    // The name's own width is ignored, so a long name can't widen the row; the stretch of 1 gives
    // it the space the badges leave.
    m_name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    selectionLayout->addWidget(m_name, 1);
    selectionLayout->addSpacing(4);
    selectionLayout->addWidget(m_badges);
    stripLayout->addWidget(m_selection, 1);
    // Pressed from the keyboard, it does what a click on it does.
    connect(static_cast<ChevronButton*>(m_chevron), &QAbstractButton::clicked, this,
            [this] { clicked(m_strip->mapTo(this, m_chevron->geometry().center()), Qt::NoModifier); });
    // The attribute covers a widget's children too, so the badges need no entry. The details are
    // left out, as the controls placed there need their own clicks.
    for (QWidget* part :
         {m_chevron, m_selection, static_cast<QWidget*>(m_chevronSymbol), static_cast<QWidget*>(m_name)})
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void GamepadSetupRow::refresh(const GamepadConfigurationProfile& profile) {
    // This sets the flags that showsChange and the lines below read, so it comes first.
    GamepadSetupTile::refresh(profile);
    if (!showsChange(profile))
        return;
    const bool selected = isSelectedSetup();
    // The editor keeps one open flag for the edited setup, so a row that isn't selected counts as
    // closed whatever the flag says.
    m_expanded = selected && editor().setups().isSelectedProfileExpanded();
    m_name->setText(profile.name);
    m_badges->refresh(profile.launchTarget.has_value(), profile.id == editor().setups().defaultProfileID(),
                      selected);
    m_chevronSymbol->setIcon(
        gamepadEditorSymbol(m_expanded ? QStringLiteral("chevron.down") : QStringLiteral("chevron.right")));
    setAccessibleNameIfNew(m_chevron, (m_expanded ? QStringLiteral("Collapse ") : QStringLiteral("Expand ")) +
                                          profile.name + QStringLiteral(" setup details"));
    m_chevron->setToolTip(m_expanded ? QStringLiteral("Hide setup details")
                                     : QStringLiteral("Show setup details"));
    setAccessibleDescriptionIfNew(
        m_chevron, !selected ? QStringLiteral("Selects this keypad setup and shows its details.")
                             : (m_expanded ? QStringLiteral("Hides the keypad setup details.")
                                           : QStringLiteral("Shows the keypad setup details.")));
    // These texts sit on the selection area, where the row's accessible interface reads them.
    setAccessibleNameIfNew(m_selection, profile.name + QStringLiteral(" keypad setup"));
    setAccessibleDescriptionIfNew(
        m_selection,
        selected
            ? QStringLiteral("Shows this keypad setup in the editor. Use the arrow to ") +
                  (m_expanded ? QStringLiteral("hide") : QStringLiteral("show")) +
                  QStringLiteral(" setup details.")
            : QStringLiteral("Selects and shows this keypad setup without opening details. Use the arrow "
                             "to show setup details."));
    // Hiding the details can take the focus from a name field inside, which may change the setups
    // while this refresh is still running.
    m_details->setVisible(m_expanded);
    layout()->setSpacing(m_expanded ? 8 : 0);
    m_strip->update();
    // Last, since it compares the accessible name and the expanded state set above with what was
    // told before.
    announceSetupRowChange(*this, m_announced);
}

void GamepadSetupRow::clicked(const QPoint& position, Qt::KeyboardModifiers modifiers) {
    const auto& profiles = editor().setups().profiles();
    const auto found =
        std::find_if(profiles.begin(), profiles.end(),
                     [this](const GamepadConfigurationProfile& p) { return p.id == profileID(); });
    if (found == profiles.end())
        return;
    // A copy, because the calls below can change the list that `found` points into.
    const GamepadConfigurationProfile profile = *found;
    const QPoint inStrip = m_strip->mapFrom(this, position);
    // While the row is open, clicks that reach it from the details area end here.
    if (!m_strip->rect().contains(inStrip))
        return;
    // The chevron's geometry is in the strip's coordinates, as inStrip is, and includes the
    // margins around its symbol.
    if (m_chevron->geometry().contains(inStrip))
        editor().setups().toggleProfileDetails(profile);
    else
        editor().setups().handleProfileClick(profile, false, modifiers.testFlag(Qt::ControlModifier));
}

// The row's centre, the base class's choice, can lie in the open details, where clicked does
// nothing.
QPoint GamepadSetupRow::choicePoint() const {
    return m_strip->mapTo(this, m_selection->geometry().center());
}

void GamepadSetupRow::restyle() {
    m_strip->update();
}

bool GamepadSetupRow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_strip && event->type() == QEvent::Paint) {
        QPainter painter(m_strip);
        painter.setRenderHint(QPainter::Antialiasing);
        const bool selected = isSelectedSetup();
        const bool multi = isMultiSelected();
        const ColorScheme s = scheme();
        // For a setup that is both selected and multi-selected, the fill is background100 and the
        // border colour grayAlpha600, and just the 1.5 width tells of the multi-selection.
        const QColor fill =
            selected ? Geist::color(Geist::ColorToken::background100, s)
                     : (multi ? Geist::color(Geist::ColorToken::gray100, s) : QColor(Qt::transparent));
        GeistPainting::paintRoundedSurface(painter, QRectF(m_strip->rect()), 6, fill,
                                           Geist::color(borderColor(selected, multi), s), multi ? 1.5 : 1);
        paintFocusRing(painter, QRectF(m_strip->rect()), 6);
        // True keeps the strip's own paint handler from running after this one.
        return true;
    }
    return GamepadSetupTile::eventFilter(watched, event);
}

}  // namespace tavelo
