/*
 * Draws one setup as a fixed-size tile and turns a click on it into a selection. refresh() copies
 * the profile's name and badge states into the child widgets, while the selection state is read
 * again at each paint. The chip keeps no profile of its own: a click looks it up by ID in the
 * editor's current list.
 */
#include "editor/views/GamepadCompactSetupChip.h"

#include <QHBoxLayout>
#include <QPainter>

#include "design/widgets/GeistAccessibleText.h"
#include "design/widgets/GeistLabel.h"
#include "design/widgets/GeistPainting.h"
#include "editor/GamepadCustomizationEditor.h"
#include "editor/views/GamepadSetupBadges.h"

namespace tavelo {

GamepadCompactSetupChip::GamepadCompactSetupChip(GamepadCustomizationEditor& editor,
                                                 ColorSchemeSource& schemes, const QUuid& profileID,
                                                 QWidget* parent)
    : GamepadSetupTile(editor, schemes, profileID, parent)
    , m_name(new GeistLabel(schemes, QString(), Geist::TypographyToken::heading14))
    , m_badges(new GamepadSetupBadges(schemes, 10, 10, 4)) {
    setFixedSize(chipSize);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 0, 12, 0);
    layout->setSpacing(4);
    // Lets a press on the name reach the tile, which handles the click.
    m_name->setAttribute(Qt::WA_TransparentForMouseEvents);
    // A long name gets only the width the badges leave and can't push them out of the fixed tile.
    m_name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    layout->addWidget(m_name, 1);
    layout->addWidget(m_badges);
}

void GamepadCompactSetupChip::refresh(const GamepadConfigurationProfile& profile) {
    GamepadSetupTile::refresh(profile);
    if (!showsChange(profile))
        return;
    m_name->setText(profile.name);
    setAccessibleNameIfNew(this, profile.name);
    m_badges->refresh(profile.launchTarget.has_value(), profile.id == editor().setups().defaultProfileID(),
                      isSelectedSetup());
}

void GamepadCompactSetupChip::clicked(const QPoint&, Qt::KeyboardModifiers modifiers) {
    const auto& profiles = editor().setups().profiles();
    const auto found =
        std::find_if(profiles.begin(), profiles.end(),
                     [this](const GamepadConfigurationProfile& p) { return p.id == profileID(); });
    // A setup no longer in the list makes the click do nothing. The profile is passed as a copy
    // because handling the click may change the list that `found` points into.
    if (found != profiles.end())
        editor().setups().handleProfileClick(GamepadConfigurationProfile(*found), true,
                                             modifiers.testFlag(Qt::ControlModifier));
}

void GamepadCompactSetupChip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool selected = isSelectedSetup();
    const bool multi = isMultiSelected();
    const ColorScheme s = scheme();
    // Gray marks a chip that is only part of the multi-selection. The selected setup keeps the
    // normal background even when it is in the multi-selection too, and then shows that by its 1.5
    // wide border.
    const QColor fill =
        Geist::color(multi && !selected ? Geist::ColorToken::gray100 : Geist::ColorToken::background100, s);
    GeistPainting::paintRoundedSurface(painter, QRectF(rect()), 6, fill,
                                       Geist::color(borderColor(selected, multi), s), multi ? 1.5 : 1);
    paintFocusRing(painter, QRectF(rect()), 6);
}

}  // namespace tavelo
