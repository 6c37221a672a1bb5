/*
 * Shows the application attached to the selected setup and offers to choose, launch, reveal or
 * remove it. The buttons pass their work to the commands object; choosing first goes through a
 * dialog. The section keeps no copy of the launch target: refresh() reads the selected profile and
 * the view state again whenever the setups, the view state or the colour scheme change. It ends in
 * arrangeButtons(), which also runs on resize and sets the buttons in a row or a column. The
 * editor, schemes and commands are held by reference and must outlive the section.
 */
#include "editor/inspector/GamepadAttachedApplicationSection.h"

#include <QBoxLayout>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>

#include "design/ColorSchemeSource.h"
#include "design/widgets/GeistButton.h"
#include "design/widgets/GeistLabel.h"
#include "design/widgets/GeistPainting.h"
#include "editor/GamepadAttachedApplicationCommands.h"
#include "editor/GamepadCustomizationEditor.h"
#include "editor/inspector/GamepadApplicationChooser.h"
#include "editor/inspector/GamepadInspectorHelpText.h"
#include "editor/views/GamepadEditorSymbol.h"
#include "model/render/GamepadSymbolRenderer.h"

namespace tavelo {

namespace {

constexpr int kIconSide = 32;

// The detail line: the desktop-file id, else the entry's path with "~" for the home folder.
QString detailOf(const GamepadProfileLaunchTarget& target) {
    // An id that is absent or blank after trimming falls through to the path, and a blank path to
    // the generic text, so the line is never empty.
    if (const std::optional<QString> id =
            target.bundleIdentifier ? trimmedNonEmpty(*target.bundleIdentifier) : std::nullopt)
        return *id;
    if (const std::optional<QString> path =
            target.filePath ? trimmedNonEmpty(*target.filePath) : std::nullopt) {
        const QString home = QDir::homePath();
        // The slash matters: with home "/home/me", "/home/me/x.desktop" becomes "~/x.desktop", but
        // "/home/me2/x.desktop" is left alone, as it only shares the prefix.
        if (*path == home || path->startsWith(home + QLatin1Char('/')))
            return QLatin1Char('~') + path->mid(home.size());
        return *path;
    }
    return QStringLiteral("Application on this computer");
}

// The icon image clipped to a rounded square, as the card shows it.
QPixmap roundedIcon(const QImage& image, qreal devicePixelRatio) {
    // Allocated in device pixels and drawn in logical ones: at ratio 2 the pixmap is 64 × 64,
    // while the painter still works in a 32 × 32 box. This keeps the icon sharp on dense screens.
    QPixmap pixmap(QSize(kIconSide, kIconSide) * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    // A new pixmap has undefined content. The corners outside the clip and the margins beside a
    // non-square icon are never painted, so they must start transparent.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF box(0, 0, kIconSide, kIconSide);
    painter.setClipPath(GeistPainting::continuousRoundedRect(box, 6));
    // Fits the whole image without distortion and centres it: a 64 × 32 image becomes 32 × 16,
    // placed 8 down from the top.
    const QSizeF fitted = QSizeF(image.size()).scaled(box.size(), Qt::KeepAspectRatio);
    painter.drawImage(
        QRectF(QPointF((kIconSide - fitted.width()) / 2, (kIconSide - fitted.height()) / 2), fitted), image);
    return pixmap;
}

}  // namespace

// The rounded card behind the application's icon and labels.
class GamepadAttachedApplicationSection::Card : public QWidget {
public:
    explicit Card(ColorSchemeSource& schemes) : m_schemes(schemes) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // Read on each paint, so no colour is kept that a scheme change could make stale.
        const ColorScheme scheme = m_schemes.colorScheme();
        GeistPainting::paintRoundedSurface(painter, rect(), 6,
                                           Geist::color(Geist::ColorToken::gray100, scheme),
                                           Geist::color(Geist::ColorToken::grayAlpha400, scheme), 1);
    }

private:
    ColorSchemeSource& m_schemes;
};

GamepadAttachedApplicationSection::GamepadAttachedApplicationSection(
    GamepadCustomizationEditor& editor, ColorSchemeSource& schemes,
    GamepadAttachedApplicationCommands& commands, QWidget* parent)
    : QWidget(parent)
    , m_editor(editor)
    , m_schemes(schemes)
    , m_commands(commands)
    , m_card(new Card(schemes))
    , m_icon(new QLabel)
    , m_name(new GeistLabel(schemes, QString(), Geist::TypographyToken::heading14))
    , m_detail(new GeistLabel(schemes, QString(), Geist::TypographyToken::copy13, Geist::ColorToken::gray900))
    , m_empty(makeInspectorHelpText(schemes, QStringLiteral("No application is attached to this setup yet.")))
    , m_choose(
          new GeistButton(schemes, QString(), Geist::ButtonVariant::secondary, Geist::ControlSize::small))
    , m_launch(new GeistButton(schemes, QStringLiteral("Launch"), Geist::ButtonVariant::secondary,
                               Geist::ControlSize::small))
    , m_reveal(new GeistButton(schemes, QStringLiteral("Reveal"), Geist::ButtonVariant::tertiary,
                               Geist::ControlSize::small))
    , m_remove(new GeistButton(schemes, QStringLiteral("Remove"), Geist::ButtonVariant::tertiary,
                               Geist::ControlSize::small))
    , m_buttons(new QBoxLayout(QBoxLayout::LeftToRight))
    , m_status(makeInspectorHelpText(schemes, QString())) {
    m_choose->setIcon(gamepadEditorSymbol(QStringLiteral("folder")));
    m_launch->setIcon(gamepadEditorSymbol(QStringLiteral("play.fill")));
    m_reveal->setIcon(gamepadEditorSymbol(QStringLiteral("finder")));
    m_remove->setIcon(gamepadEditorSymbol(QStringLiteral("xmark.circle")));
    m_icon->setFixedSize(kIconSide, kIconSide);
    m_detail->setMaximumLineCount(2);

    auto* labels = new QVBoxLayout;
    labels->setSpacing(4);
    labels->addWidget(m_name);
    labels->addWidget(m_detail);
    auto* cardRow = new QHBoxLayout(m_card);
    cardRow->setContentsMargins(12, 12, 12, 12);
    cardRow->setSpacing(12);
    cardRow->addWidget(m_icon, 0, Qt::AlignVCenter);
    cardRow->addLayout(labels, 1);
    cardRow->addSpacing(8);

    m_buttons->setSpacing(8);
    for (GeistButton* button : {m_choose, m_launch, m_reveal, m_remove})
        m_buttons->addWidget(button, 0, Qt::AlignLeft);
    // The stretch takes the spare room at the end, which keeps the buttons together at the left in
    // a row and at the top in a column.
    m_buttons->addStretch(1);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(makeInspectorHelpText(
        schemes,
        QStringLiteral("Attach an application on this computer to this setup so the paired iPhone can "
                       "launch or refocus it from the keypad.")));
    column->addWidget(m_card);
    column->addWidget(m_empty);
    column->addLayout(m_buttons);
    column->addWidget(m_status);

    connect(m_choose, &QAbstractButton::clicked, this, &GamepadAttachedApplicationSection::chooseApplication);
    connect(m_launch, &QAbstractButton::clicked, this, [this] { m_commands.launch(); });
    connect(m_reveal, &QAbstractButton::clicked, this, [this] { m_commands.reveal(); });
    connect(m_remove, &QAbstractButton::clicked, this, [this] { m_commands.remove(); });
    // These three signals cover what refresh() reads: the selected profile, the status text and
    // the scheme that colours the placeholder icon.
    connect(&editor, &GamepadCustomizationEditor::setupsChanged, this,
            &GamepadAttachedApplicationSection::refresh);
    connect(&editor, &GamepadCustomizationEditor::viewStateChanged, this,
            &GamepadAttachedApplicationSection::refresh);
    connect(&schemes, &ColorSchemeSource::colorSchemeChanged, this,
            &GamepadAttachedApplicationSection::refresh);
    // Runs after the layouts have given the widgets a parent. Calling setVisible(true) on a widget
    // without one would open it as a separate window.
    refresh();
}

QWidget* GamepadAttachedApplicationSection::card() const {
    return m_card;
}

QString GamepadAttachedApplicationSection::nameText() const {
    return m_name->text();
}

QString GamepadAttachedApplicationSection::detailText() const {
    return m_detail->text();
}

QString GamepadAttachedApplicationSection::statusText() const {
    return m_status->text();
}

bool GamepadAttachedApplicationSection::buttonsInOneRow() const {
    // arrangeButtons() sets only two directions, so anything but LeftToRight means a column.
    return m_buttons->direction() == QBoxLayout::LeftToRight;
}

void GamepadAttachedApplicationSection::chooseApplication() {
    // The pending profile name is committed before the dialog opens, so the setup is not left with
    // a half-entered name while the user chooses.
    m_editor.setups().commitProfileNameDraft();
    auto* chooser = new GamepadApplicationChooser(m_commands.workspace(), m_schemes, this);
    chooser->setAttribute(Qt::WA_DeleteOnClose);
    // open() returns at once, so the choice arrives through this signal. The dialog deletes itself
    // after closing and must not be kept. Accepting with nothing highlighted attaches nothing.
    connect(chooser, &QDialog::accepted, this, [this, chooser] {
        if (const std::optional<DesktopApplication> application = chooser->chosenApplication())
            m_commands.attach(*application);
    });
    chooser->open();
}

void GamepadAttachedApplicationSection::refresh() {
    const GamepadConfigurationProfile* profile = m_editor.setups().selectedProfile();
    const std::optional<GamepadProfileLaunchTarget> target =
        profile ? profile->launchTarget : std::optional<GamepadProfileLaunchTarget>();
    // No selected profile counts as no target. The card is then only hidden: its labels and icon
    // keep their last content until a target appears again.
    m_card->setVisible(target.has_value());
    m_empty->setVisible(!target);
    for (GeistButton* button : {m_launch, m_reveal, m_remove})
        button->setVisible(target.has_value());
    m_choose->setText(target ? QStringLiteral("Change…") : QStringLiteral("Choose Application…"));
    if (target) {
        m_name->setText(target->displayName);
        m_detail->setText(detailOf(*target));
        QImage image;
        // The icon is sought in order: the PNG stored with the target, then the icon of the
        // resolved installed application, then a symbol. A stored PNG that fails to decode leaves
        // the image null and so moves on to the next source.
        if (target->iconPNGData)
            image.loadFromData(*target->iconPNGData, "PNG");
        if (image.isNull()) {
            if (const std::optional<DesktopApplication> application = m_commands.resolvedApplication()) {
                if (const std::optional<QByteArray> png = m_commands.workspace().iconPngData(*application))
                    image.loadFromData(*png, "PNG");
            }
        }
        m_placeholderIcon = image.isNull();
        if (m_placeholderIcon)
            image = GamepadSymbolRenderer::image(
                QStringLiteral("app.dashed"), 22 * 4,
                Geist::color(Geist::ColorToken::gray900, m_schemes.colorScheme()));
        // Rendered for the screen ratio at this moment; the next refresh() picks up a different
        // one.
        m_icon->setPixmap(roundedIcon(image, devicePixelRatioF()));
    }
    const std::optional<QString>& status = m_editor.viewState().attachedApplicationStatus;
    m_status->setVisible(status.has_value());
    m_status->setText(status.value_or(QString()));
    // Has to follow the changes above: "Choose Application…" and "Change…" differ in width, and
    // hidden buttons take no room.
    arrangeButtons();
}

void GamepadAttachedApplicationSection::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrangeButtons();
}

// Keeps the buttons in one row while their preferred widths and gaps fit the section, and
// otherwise stacks them. Widths of 90, 80, 80 and 80 with three gaps of 8 need 354: a width of 354
// gives a row, 353 a column.
void GamepadAttachedApplicationSection::arrangeButtons() {
    int rowWidth = 0;
    int shown = 0;
    for (GeistButton* button : {m_choose, m_launch, m_reveal, m_remove}) {
        // isHidden() is the right test here: isVisible() is false for the buttons while the
        // section itself is not on screen, which would make the row look empty and always fitting.
        if (!button->isHidden()) {
            rowWidth += button->sizeHint().width();
            ++shown;
        }
    }
    // One gap fewer than buttons: a lone Choose button adds none, and max() stops the count from
    // going negative when nothing is shown.
    rowWidth += m_buttons->spacing() * std::max(0, shown - 1);
    const QBoxLayout::Direction direction =
        rowWidth <= width() ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    // Touches the layout only when the direction changes, since this runs on every resize of the
    // section.
    if (m_buttons->direction() != direction)
        m_buttons->setDirection(direction);
}

}  // namespace tavelo
