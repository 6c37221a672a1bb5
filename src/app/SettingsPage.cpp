/*
 * Builds the settings page once, as four blocks stacked in a scroll area, and from then on only
 * rewrites the values in its widgets. Server signals come in three groups, and each group runs one
 * refresh method that reads the server again and rewrites its whole block. Input goes the other
 * way: the picker sends a changed customization to the server, and the buttons call the screen
 * actions. The refresh methods use the widget pointers without checking them, so the build methods
 * must run before the first refresh.
 */
#include "app/SettingsPage.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

#include "app/AddressRowList.h"
#include "app/DiagnosticRow.h"
#include "app/FirstFitLayout.h"
#include "app/HeaderIconTile.h"
#include "app/InfoTile.h"
#include "app/MacScreenActions.h"
#include "app/MacSidebarSection.h"
#include "app/MessageRow.h"
#include "app/SectionHeader.h"
#include "app/SettingsDiagnostics.h"
#include "design/widgets/GeistButton.h"
#include "design/widgets/GeistDisclosure.h"
#include "design/widgets/GeistDisclosureHeader.h"
#include "design/widgets/GeistDivider.h"
#include "design/widgets/GeistFocusRingOverlay.h"
#include "design/widgets/GeistLabel.h"
#include "design/widgets/GeistPanel.h"
#include "design/widgets/GeistScreenBackground.h"
#include "design/widgets/GeistSegmentedControl.h"
#include "design/widgets/GeistSurface.h"
#include "server/MacControllerServer.h"

namespace tavelo {

using Color = Geist::ColorToken;
using Type = Geist::TypographyToken;

namespace {

// The picker's segment order: a segment's index is the index here, in both directions. "Light" is
// the second segment and index 1, so a change of order must be made to the labels in
// buildAppearance as well.
constexpr std::array<GamepadColorSchemePreference, 3> appearanceCases{GamepadColorSchemePreference::system,
                                                                      GamepadColorSchemePreference::light,
                                                                      GamepadColorSchemePreference::dark};

// Installs the layout on `owner`, which then owns it. The margins are cleared because a new layout
// otherwise takes the style's own, which would shift nested stacks out of line with each other.
QVBoxLayout* stack(QWidget* owner, int spacing) {
    auto* layout = new QVBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

// The panel is returned without a parent, so the caller has to place it in a layout, which gives
// it one.
GeistPanel* panel(ColorSchemeSource& schemes) {
    auto* result = new GeistPanel(schemes, GeistPanelModifier{24, 6, true});
    result->contentLayout()->setSpacing(16);
    return result;
}

}  // namespace

SettingsPage::SettingsPage(ColorSchemeSource& schemes, MacScreenActions& actions, QWidget* parent)
    : QScrollArea(parent), m_schemes(schemes), m_actions(actions) {
    setFrameShape(QFrame::NoFrame);
    // Lets the page follow the viewport's width, so the labels wrap to the window; otherwise the
    // page would keep its own size.
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Hiding the bars does not stop scrolling: the wheel and the keys still move the page.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab stops on the page itself so the arrows can scroll it; the ring says so.
    new GeistFocusRingOverlay(this, schemes, 6);
    // Where the Tab stop is heard, by the name the sidebar gives the page.
    setAccessibleName(sidebarTitle(MacSidebarSection::settings));

    auto* page = new GeistScreenBackground(schemes);
    auto* centring = new QHBoxLayout(page);
    centring->setContentsMargins(32, 32, 32, 32);
    auto* content = new QWidget;
    // Past this width the content stops growing and the layout shares the rest between both sides.
    // A page 1500 wide has 1436 inside its margins, so 336 is spare and 168 goes to each side.
    content->setMaximumWidth(1100);
    auto* blocks = stack(content, 24);
    blocks->addWidget(buildHeader());
    blocks->addWidget(buildAppearance());
    blocks->addWidget(buildDiagnostics());
    blocks->addWidget(buildAdvanced());
    // Takes the spare height of a tall window, so the blocks stay together at the top instead of
    // being spread out.
    blocks->addStretch(1);
    centring->addWidget(content, 1);
    setWidget(page);

    MacControllerServer& s = m_actions.server();
    connect(&s, &MacControllerServer::gamepadCustomizationChanged, this, &SettingsPage::refreshAppearance);
    // The loop variable has one type for the whole list, so a signal added here needs the same
    // signature as the others. Whichever fires, all nine rows are rewritten, so no signal has to
    // be matched to its row.
    for (auto signal :
         {&MacControllerServer::lastHeartbeatChanged, &MacControllerServer::estimatedLatencyMSChanged,
          &MacControllerServer::missedButtonFramesChanged, &MacControllerServer::ignoredButtonEdgesChanged,
          &MacControllerServer::recoveredButtonEdgesChanged, &MacControllerServer::lastReceivedEventChanged,
          &MacControllerServer::pressedButtonsChanged, &MacControllerServer::keyringDiagnosticsChanged,
          &MacControllerServer::storedSettingsDiagnosticsChanged})
        connect(&s, signal, this, &SettingsPage::refreshDiagnostics);
    // These feed the addresses, the tiles and the server buttons. isRunningChanged matters for the
    // start button's label and for whether the stop button can be used.
    for (auto signal : {&MacControllerServer::localURLsChanged, &MacControllerServer::pairingCodeChanged,
                        &MacControllerServer::clientNameChanged, &MacControllerServer::portChanged,
                        &MacControllerServer::isRunningChanged})
        connect(&s, signal, this, &SettingsPage::refreshAdvanced);
    // Signals report later changes; this first pass fills the values that the build methods left
    // empty.
    refresh();
}

QWidget* SettingsPage::buildHeader() {
    auto* header = new QWidget;
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    auto* tile = new HeaderIconTile(m_schemes, QStringLiteral("gearshape.fill"));
    // Keeps the tile level with the title when the subtitle wraps and the row grows taller.
    row->addWidget(tile, 0, Qt::AlignTop);
    auto* titles = new QWidget;
    auto* titleStack = stack(titles, 8);
    titleStack->addWidget(
        new GeistLabel(m_schemes, QStringLiteral("Settings"), Type::heading40, Color::gray1000));
    auto* subtitle = new GeistLabel(
        m_schemes,
        QStringLiteral("Diagnostics and advanced configuration for the keypad helper on this computer."),
        Type::copy16, Color::gray900);
    subtitle->setMaximumLineCount(0);
    titleStack->addWidget(subtitle);
    // The stretch gives the titles all the width the tile leaves, and the subtitle wraps to that.
    row->addWidget(titles, 1);
    return header;
}

QWidget* SettingsPage::buildAppearance() {
    GeistPanel* result = panel(m_schemes);
    result->contentLayout()->addWidget(new SectionHeader(
        m_schemes, QStringLiteral("Keypad Appearance"),
        QStringLiteral("Choose whether the synced iPhone keypad follows the device appearance or is always "
                       "rendered in light or dark mode.")));
    // The labels follow the order of appearanceCases.
    m_appearance = new GeistSegmentedControl(
        m_schemes, {QStringLiteral("System"), QStringLiteral("Light"), QStringLiteral("Dark")});
    m_appearance->setAccessibleName(QStringLiteral("Keypad Appearance"));
    m_appearance->setMaximumWidth(420);
    connect(m_appearance, &GeistSegmentedControl::activated, this, &SettingsPage::chooseAppearance);
    result->contentLayout()->addWidget(m_appearance);
    // Starts empty; refreshAppearance sets the text that goes with the current preference.
    m_appearanceHelp = new GeistLabel(m_schemes, QString(), Type::copy13, Color::gray900);
    result->contentLayout()->addWidget(m_appearanceHelp);
    return result;
}

QWidget* SettingsPage::buildDiagnostics() {
    GeistPanel* result = panel(m_schemes);
    result->contentLayout()->addWidget(
        new SectionHeader(m_schemes, QStringLiteral("Input Diagnostics"),
                          QStringLiteral("Transport and keyboard-injection details for live testing.")));
    auto* box =
        new GeistSurface(m_schemes, GeistSurfaceStyle::rounded(Color::gray100, Color::grayAlpha400, 6));
    box->contentLayout()->setSpacing(0);
    // The order is a contract with refreshDiagnostics, which addresses rows by number: "Keyring"
    // is eighth here and is written through m_rows[7]. A new row needs a title, a larger m_rows
    // and a value there.
    const std::array<QString, 9> titles{
        QStringLiteral("Last Heartbeat"),        QStringLiteral("Estimated Latency"),
        QStringLiteral("Missing Input Frames"),  QStringLiteral("Ignored Input Edges"),
        QStringLiteral("Recovered Input Edges"), QStringLiteral("Last Event"),
        QStringLiteral("Pressed Inputs"),        QStringLiteral("Keyring"),
        QStringLiteral("Stored Settings")};
    for (size_t i = 0; i < titles.size(); ++i) {
        m_rows[i] = new DiagnosticRow(m_schemes, titles[i], QString());
        box->contentLayout()->addWidget(m_rows[i]);
    }
    result->contentLayout()->addWidget(box);
    return result;
}

QWidget* SettingsPage::buildAdvanced() {
    GeistPanel* result = panel(m_schemes);
    auto* titles = new QWidget;
    auto* titleStack = stack(titles, 8);
    titleStack->addWidget(new GeistLabel(m_schemes, QStringLiteral("Advanced Configuration"), Type::heading20,
                                         Color::gray1000));
    auto* subtitle = new GeistLabel(
        m_schemes,
        QStringLiteral("Manage listener addresses, port status, and the helper server on this computer."),
        Type::copy14, Color::gray900);
    subtitle->setMaximumLineCount(0);
    titleStack->addWidget(subtitle);

    auto* advancedContent = new QWidget;
    auto* content = stack(advancedContent, 16);
    // Replaces the zero margins set by stack, to part the content from the header above it.
    content->setContentsMargins(0, 12, 0, 0);
    auto* intro =
        new GeistLabel(m_schemes,
                       QStringLiteral("Current WebSocket addresses, active port, and server controls "
                                      "update live from the computer helper."),
                       Type::copy14, Color::gray900);
    intro->setMaximumLineCount(0);
    content->addWidget(intro);

    content->addWidget(
        new GeistLabel(m_schemes, QStringLiteral("Local Addresses"), Type::heading14, Color::gray1000));
    m_noAddress = new MessageRow(
        m_schemes, QStringLiteral("No local IPv4 address found. Enable Wi\u2011Fi and refresh the server."),
        MacInterfaceTone::warning);
    content->addWidget(m_noAddress);
    m_addressList = new AddressRowList(m_schemes, AddressRowStyle{});
    content->addWidget(m_addressList);
    content->addWidget(new GeistDivider(m_schemes));

    auto* statusRow = new QWidget;
    m_statusRow = new FirstFitLayout(16, statusRow);
    auto* tiles = new QWidget;
    auto* tileRow = new QHBoxLayout(tiles);
    tileRow->setContentsMargins(0, 0, 0, 0);
    tileRow->setSpacing(12);
    // refreshAdvanced writes to these by index, so their order must match the values there.
    m_tiles[0] = new InfoTile(m_schemes, QStringLiteral("Pairing Code"), QString(), true);
    m_tiles[1] = new InfoTile(m_schemes, QStringLiteral("Client"), QString(), false);
    m_tiles[2] = new InfoTile(m_schemes, QStringLiteral("Port"), QString(), true);
    for (InfoTile* tile : m_tiles)
        tileRow->addWidget(tile);
    auto* buttons = new QWidget;
    auto* buttonRow = new QHBoxLayout(buttons);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    buttonRow->setSpacing(12);
    // The label depends on whether the server runs, so refreshAdvanced supplies it.
    m_start =
        new GeistButton(m_schemes, QString(), Geist::ButtonVariant::primary, Geist::ControlSize::medium);
    m_stop = new GeistButton(m_schemes, QStringLiteral("Stop Server"), Geist::ButtonVariant::secondary,
                             Geist::ControlSize::medium);
    // Passing `this` as context ends the connection with the page, so the lambda cannot run on a
    // destroyed one.
    connect(m_start, &QAbstractButton::clicked, this, [this] { m_actions.toggleHelperServer(); });
    connect(m_stop, &QAbstractButton::clicked, this, [this] { m_actions.stopServer(); });
    buttonRow->addWidget(m_start);
    buttonRow->addWidget(m_stop);
    m_statusRow->addWidget(tiles, {});
    m_statusRow->addFlexibleSpace();
    m_statusRow->addWidget(buttons, {});
    content->addWidget(statusRow);
    m_advanced = new GeistDisclosure(m_schemes, titles, advancedContent, Color::gray1000);
    // The header is given a widget of two labels rather than a text, so its accessible name is set
    // by hand.
    m_advanced->header()->setAccessibleName(QStringLiteral("Advanced Configuration"));
    result->contentLayout()->addWidget(m_advanced);
    return result;
}

bool SettingsPage::isAdvancedExpanded() const {
    return m_advanced->isExpanded();
}

QWidget* SettingsPage::advancedContent() const {
    return m_advanced->content();
}

void SettingsPage::refresh() {
    refreshAppearance();
    refreshDiagnostics();
    refreshAdvanced();
}

void SettingsPage::refreshAppearance() {
    const GamepadColorSchemePreference current =
        m_actions.server().gamepadCustomization().colorSchemePreference;
    const auto selected = std::find(appearanceCases.begin(), appearanceCases.end(), current);
    // The distance from the start is the segment index: system gives 0 and dark gives 2. A
    // preference that is not in the table gives -1, and its help text is empty.
    m_appearance->setCurrentIndex(
        selected == appearanceCases.end() ? -1 : int(selected - appearanceCases.begin()));
    m_appearanceHelp->setText(SettingsDiagnostics::appearanceHelp(current));
}

// `index` must be 0 to 2, as the array access is not checked.
void SettingsPage::chooseAppearance(int index) {
    // The whole customization is copied and one field changed, so the update carries the other
    // settings along unmodified.
    GamepadCustomization copy = m_actions.server().gamepadCustomization();
    copy.colorSchemePreference = appearanceCases[size_t(index)];
    m_actions.server().updateGamepadCustomization(copy);
    // A segment shows the server's value, not the click, until the server publishes the change.
    refreshAppearance();
}

// Rows are numbered as in the titles of buildDiagnostics. The heartbeat uses the default locale,
// since none is passed.
void SettingsPage::refreshDiagnostics() {
    const MacControllerServer& s = m_actions.server();
    m_rows[0]->setValue(SettingsDiagnostics::heartbeatText(s.lastHeartbeat()));
    m_rows[1]->setValue(SettingsDiagnostics::latencyText(s.estimatedLatencyMS()));
    m_rows[2]->setValue(QString::number(s.missedButtonFrames()));
    m_rows[3]->setValue(QString::number(s.ignoredButtonEdges()));
    m_rows[4]->setValue(QString::number(s.recoveredButtonEdges()));
    m_rows[5]->setValue(s.lastReceivedEvent());
    m_rows[6]->setValue(SettingsDiagnostics::pressedInputsText(s.pressedButtons()));
    m_rows[7]->setValue(s.keyringDiagnostics());
    m_rows[8]->setValue(s.storedSettingsDiagnostics());
}

std::vector<GeistLabel*> SettingsPage::addressRows() const {
    return m_addressList->rows();
}

void SettingsPage::refreshAdvanced() {
    const MacControllerServer& s = m_actions.server();
    const QStringList& urls = s.localURLs();
    // Opposite conditions on the same list, so either the message or the addresses are visible,
    // not both.
    m_noAddress->setVisible(urls.isEmpty());
    m_addressList->setVisible(!urls.isEmpty());
    m_addressList->setAddresses(urls);

    m_tiles[0]->setValue(s.pairingCode());
    m_tiles[1]->setValue(s.clientName());
    m_tiles[2]->setValue(QString::number(s.port()));
    // One flag drives both buttons: while the server runs they read "Restart Server" and "Stop
    // Server", and once it has stopped the first reads "Start Server" and the second is disabled.
    m_start->setText(s.isRunning() ? QStringLiteral("Restart Server") : QStringLiteral("Start Server"));
    m_stop->setEnabled(s.isRunning());
    // The new texts can change how wide the tiles and the button want to be, so sizes the row
    // worked out earlier must not be reused.
    m_statusRow->invalidate();
}

}  // namespace tavelo
