/*
 * Builds the Home page, a card with a header, a setup column and a status column, and keeps it in
 * step with the server. The widgets are made once; server signals then lead to refresh methods
 * that read the server's state again and write it into those same widgets. Sizes are a separate
 * step: arrange derives them from the viewport and the active setup, and relayout holds it back
 * until the page has first been shown. Clicks go out as section or help requests, or to the
 * actions object and its server.
 */
#include "app/HomeDashboardPage.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QResizeEvent>
#include <QScrollBar>
#include <QVBoxLayout>
#include <memory>
#include <utility>

#include "app/FirstFitLayout.h"
#include "app/HomeSetupSummary.h"
#include "app/MacKeypadMiniPreview.h"
#include "app/MacScreenActions.h"
#include "app/MacSidebarSection.h"
#include "app/MacStatusPill.h"
#include "app/MacSymbolIcon.h"
#include "app/PairingCodesRefusedNotice.h"
#include "app/QRCodeView.h"
#include "design/widgets/GeistButton.h"
#include "design/widgets/GeistFocusRingOverlay.h"
#include "design/widgets/GeistLabel.h"
#include "design/widgets/GeistPill.h"
#include "design/widgets/GeistScreenBackground.h"
#include "design/widgets/GeistSpinner.h"
#include "design/widgets/GeistSurface.h"
#include "design/widgets/GeistSymbol.h"
#include "design/widgets/GeistTextLine.h"
#include "server/MacControllerServer.h"
#include "server/ShownPairingPayload.h"

namespace tavelo {

using Color = Geist::ColorToken;
using Type = Geist::TypographyToken;

namespace {

// Style defaults would add margins around every nested stack, so they are set to zero here and the
// spacing is named by the caller. The owner must not have a layout yet, since the new one is
// installed on it.
QVBoxLayout* stack(QWidget* owner, int spacing) {
    auto* layout = new QVBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

// Zero lifts the line limit, so the label wraps to as many lines as it needs. The label is handed
// back so that the call can stand around a `new` inside addWidget.
GeistLabel* wrapping(GeistLabel* label) {
    label->setMaximumLineCount(0);
    return label;
}

// The active setup as the server took it at the start: the first frame comes before the other setups are
// decoded, and Home shows no more of them than their names.
std::optional<GamepadConfigurationProfile> activeSetup(const MacControllerServer& server) {
    // The profile is copied out, so the result does not depend on how long the server keeps the
    // object behind the pointer.
    if (const GamepadConfigurationProfile* active = server.activeGamepadProfile())
        return *active;
    // An identifier that names no setup, which a start never leaves: the whole list has the fallback.
    return HomeSetupSummary::activeProfile(server.gamepadProfiles(), server.activeGamepadProfileID());
}

// The server is captured by reference and asked when a label is needed, so a provider must not
// outlive the server.
GamepadCustomization::LabelProvider bindingLabels(const MacControllerServer& server) {
    return [&server](GameButton button) { return server.bindingDescription(button); };
}

}  // namespace

// The order matters: the builders fill in the widget pointers that the refresh methods write to,
// so both columns exist before the server is connected and refresh runs. That first refresh is
// called by hand because signals report later changes, not the present state. Its relayout calls
// have no effect yet, as the scroll area has no widget.
HomeDashboardPage::HomeDashboardPage(ColorSchemeSource& schemes, MacScreenActions& actions, QWidget* parent)
    : QScrollArea(parent), m_schemes(schemes), m_actions(actions) {
    setFrameShape(QFrame::NoFrame);
    // The scroll area then sizes the page to its viewport, which lets the columns use the whole
    // width; otherwise the page would keep a size of its own.
    setWidgetResizable(true);
    // Hiding the bars does not stop scrolling: the wheel and the keys still move the page.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab stops on the page itself so the arrows can scroll it; the ring says so.
    new GeistFocusRingOverlay(this, schemes, 6);
    // Where the Tab stop is heard, by the name the sidebar gives the page.
    setAccessibleName(sidebarTitle(MacSidebarSection::home));

    m_page = new GeistScreenBackground(schemes);
    m_pageLayout = stack(m_page, 24);
    m_card = new GeistSurface(schemes, GeistSurfaceStyle::rounded(Color::background100, Color::grayAlpha400,
                                                                  16, QMargins(24, 24, 24, 24)));
    m_card->contentLayout()->setSpacing(24);
    m_card->contentLayout()->addWidget(buildHeader());
    auto* columns = new QWidget;
    m_columnsLayout = new QBoxLayout(QBoxLayout::LeftToRight, columns);
    m_columnsLayout->setContentsMargins(0, 0, 0, 0);
    m_setupColumn = buildSetupColumn();
    m_statusColumn = buildStatusColumn();
    // The column's height follows the width it really gets (at most 560 in the narrow arrangement): a row
    // beside a stretch asks for its height at that width, where a stacked item would be asked at the full
    // width and wrapped text inside it would squeeze the rows below.
    m_statusHolder = new QWidget;
    auto* holderRow = new QHBoxLayout(m_statusHolder);
    holderRow->setContentsMargins(0, 0, 0, 0);
    holderRow->setSpacing(0);
    holderRow->addWidget(m_statusColumn);
    holderRow->addStretch(1);
    // The columns start side by side. Since arrange moves them when the wide flag changes, the
    // flag's first value has to describe this same arrangement.
    m_columnsLayout->addWidget(m_setupColumn, 1, Qt::AlignTop);
    m_columnsLayout->addWidget(m_statusHolder, 0, Qt::AlignTop);
    m_columnsLayout->setSpacing(24);
    m_card->contentLayout()->addWidget(columns);
    m_pageLayout->addWidget(m_card);
    // Takes up the height left over in a tall window, so the card stays at the top at its own
    // height.
    m_pageLayout->addStretch(1);
    // The page joins the scroll area once the area has its real size (see showEvent): the scroll area
    // measures the whole page when given it, and a measure at any other width is thrown away.
    m_page->setParent(viewport());
    // An explicit hide keeps the page from appearing together with its parent before it has been
    // measured; setWidget shows it later.
    m_page->hide();

    connectServer();
    refresh();
}

QWidget* HomeDashboardPage::buildHeader() {
    auto* header = new QWidget;
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    auto* titles = new QWidget;
    auto* titleStack = stack(titles, 4);
    titleStack->addWidget(
        new GeistLabel(m_schemes, QStringLiteral("Tavelo"), Type::heading24, Color::gray1000));
    titleStack->addWidget(wrapping(new GeistLabel(
        m_schemes,
        QStringLiteral("Use your iPhone as the active keypad for the focused app on this computer."),
        Type::copy13, Color::gray900)));
    row->addWidget(titles, 1, Qt::AlignTop);
    row->addSpacing(16);
    // The empty title and the error look are placeholders: refreshStatus, run at the end of the
    // constructor, sets the title, symbol and tone.
    m_statusPill =
        new MacStatusPill(m_schemes, QString(), QStringLiteral("xmark.circle.fill"), MacInterfaceTone::error);
    row->addWidget(m_statusPill, 0, Qt::AlignTop);
    return header;
}

// Labels are created empty here and filled by refreshSetup and refreshChips, so this method needs
// nothing from the server's state.
QWidget* HomeDashboardPage::buildSetupColumn() {
    auto* column = new QWidget;
    auto* layout = stack(column, 16);

    auto* titleRow = new QWidget;
    auto* titleLayout = new QHBoxLayout(titleRow);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    titleLayout->setSpacing(12);
    auto* summary = new QWidget;
    auto* summaryStack = stack(summary, 4);
    m_setupName = new GeistLabel(m_schemes, QString(), Type::heading20, Color::gray1000);
    m_summary = new GeistLabel(m_schemes, QString(), Type::copy13, Color::gray900);
    summaryStack->addWidget(m_setupName);
    summaryStack->addWidget(m_summary);
    titleLayout->addWidget(summary, 1);
    m_defaultPill = new MacStatusPill(m_schemes, QStringLiteral("Default"), QStringLiteral("star.fill"),
                                      MacInterfaceTone::warning);
    titleLayout->addWidget(m_defaultPill, 0, Qt::AlignTop);
    layout->addWidget(titleRow);

    m_previewFrame =
        new GeistSurface(m_schemes, GeistSurfaceStyle::rounded(Color::gray100, Color::grayAlpha400, 12));
    m_preview = new MacKeypadMiniPreview(m_schemes, 24, 18);
    m_previewFrame->contentLayout()->addWidget(m_preview);
    layout->addWidget(m_previewFrame);

    auto* actionsWidget = new QWidget;
    auto* actions = new FirstFitLayout(12, actionsWidget);
    auto* edit = new GeistButton(m_schemes, QStringLiteral("Edit Keypad"), Geist::ButtonVariant::primary,
                                 Geist::ControlSize::medium);
    m_editKeypad = edit;
    edit->setIcon(macSymbolIcon(QStringLiteral("slider.horizontal.3")));
    // The page does not switch sections itself; it emits the request and leaves the change to
    // whoever is connected.
    connect(edit, &QAbstractButton::clicked, this,
            [this] { emit sectionRequested(MacSidebarSection::gamepad); });
    auto* switcher = new GeistButton(m_schemes, QStringLiteral("Switch Profile"),
                                     Geist::ButtonVariant::secondary, Geist::ControlSize::medium);
    switcher->setIcon(macSymbolIcon(QStringLiteral("rectangle.grid.2x2")));
    // The menu starts empty and refreshSetup fills it. With the button as its parent it is
    // destroyed together with the button.
    m_profileMenu = new QMenu(switcher);
    switcher->setMenu(m_profileMenu);
    m_makeDefault = new GeistButton(m_schemes, QStringLiteral("Make Default"),
                                    Geist::ButtonVariant::secondary, Geist::ControlSize::medium);
    // The active setup is looked up at the click, so the button needs no new connection when
    // another setup becomes active.
    connect(m_makeDefault, &QAbstractButton::clicked, this, [this] {
        MacControllerServer& server = m_actions.server();
        server.setDefaultGamepadProfile(server.activeGamepadProfileID(), QStringLiteral("mac"));
    });
    // Empty options mean that the buttons keep their hinted width in the row and in the column
    // instead of stretching.
    actions->addWidget(edit, {});
    actions->addWidget(switcher, {});
    actions->addWidget(m_makeDefault, {});
    layout->addWidget(actionsWidget);

    auto* chipsWidget = new QWidget;
    auto* chips = new FirstFitLayout(8, chipsWidget);
    const std::array<QString, 3> titles{QStringLiteral("iPhone"), QStringLiteral("Appearance"),
                                        QStringLiteral("Last event")};
    // The last event changes many times a second: its line repaints itself alone, never the layout.
    m_eventLine = new GeistTextLine(m_schemes, Type::label13, Color::gray1000);
    // The third chip shows m_eventLine, a different widget type, so its value pointer is not set
    // here; code that updates that chip has to go through m_eventLine. The titles array limits how
    // many chips this loop can build.
    for (size_t i = 0; i < m_chips.size(); ++i) {
        QWidget* value = m_eventLine;
        if (i < 2)
            value = m_chips[i].value = new GeistLabel(m_schemes, QString(), Type::label13, Color::gray1000);
        chips->addWidget(buildChip(m_chips[i], titles[i], value), {true, true});
    }
    // The symbols exist once buildChip has run. The first chip's icon is left out because it
    // depends on the connection and is chosen in refreshChips.
    m_chips[1].symbol->setIcon(macSymbolIcon(QStringLiteral("circle.lefthalf.filled")));
    m_chips[2].symbol->setIcon(macSymbolIcon(QStringLiteral("waveform.path.ecg")));
    layout->addWidget(chipsWidget);
    return column;
}

// Fills in the chip's symbol and wraps the given value widget, which becomes a child of the new
// surface. The caller keeps the pointer to the value, since updates go straight to it.
QWidget* HomeDashboardPage::buildChip(Chip& chip, const QString& title, QWidget* value) {
    auto* surface = new GeistSurface(
        m_schemes,
        GeistSurfaceStyle::rounded(Color::gray100, Color::grayAlpha400, 6, QMargins(12, 8, 12, 8)));
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    chip.symbol = new GeistSymbol(m_schemes, QIcon(), 12, Color::gray900);
    // A 12-point symbol in a 16-point column lets icons of different widths leave the texts beside
    // them aligned when the chips are stacked.
    chip.symbol->setFixedWidth(16);
    auto* texts = new QWidget;
    auto* textStack = stack(texts, 1);
    textStack->addWidget(new GeistLabel(m_schemes, title, Type::label12, Color::gray900));
    textStack->addWidget(value);
    row->addWidget(chip.symbol);
    row->addWidget(texts, 1);
    row->addSpacing(4);
    surface->contentLayout()->addLayout(row);
    // Three chips of at least 140 and two gaps of 8 need 3 * 140 + 2 * 8 = 436, so in a narrower
    // column the chips go one below the other.
    surface->setMinimumWidth(140);
    return surface;
}

// Called twice, for the connection card and for the compact row, because a widget can stand in one
// place at a time. The buttons know their position, first or second, and not their action:
// runQuickAction looks that up at the click, so a change of titles needs no new connections.
HomeDashboardPage::QuickActionPair HomeDashboardPage::buildQuickActions() {
    QuickActionPair pair;
    pair.widget = new QWidget;
    auto* layout = new FirstFitLayout(8, pair.widget);
    pair.first =
        new GeistButton(m_schemes, QString(), Geist::ButtonVariant::primary, Geist::ControlSize::small);
    pair.second =
        new GeistButton(m_schemes, QString(), Geist::ButtonVariant::secondary, Geist::ControlSize::small);
    connect(pair.first, &QAbstractButton::clicked, this, [this] { runQuickAction(true); });
    connect(pair.second, &QAbstractButton::clicked, this, [this] { runQuickAction(false); });
    layout->addWidget(pair.first, {});
    layout->addWidget(pair.second, {});
    return pair;
}

// The pairing card, the connection card and the compact actions are all built here, one below the
// other. refreshStatus then shows the one that matches the lower card and hides the rest, so a
// change of state creates no widgets.
QWidget* HomeDashboardPage::buildStatusColumn() {
    auto* column = new QWidget;
    auto* layout = stack(column, 16);

    auto* header = new QWidget;
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    headerRow->setSpacing(8);
    m_readinessTitle = new GeistLabel(m_schemes, QString(), Type::heading16, Color::gray1000);
    m_readinessTitle->setMaximumLineCount(2);
    m_badge = new GeistPill(m_schemes, QString(), QIcon(), Type::label12,
                            toneColors(MacInterfaceTone::warning), QMargins(8, 4, 8, 4));
    // The badge keeps its hinted size, so a long title beside it wraps to its second line rather
    // than squeezing the badge.
    m_badge->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    headerRow->addWidget(m_readinessTitle, 1);
    headerRow->addSpacing(8);
    headerRow->addWidget(m_badge, 0, Qt::AlignTop);
    layout->addWidget(header);

    m_readinessMessage = wrapping(new GeistLabel(m_schemes, QString(), Type::copy13, Color::gray900));
    layout->addWidget(m_readinessMessage);

    auto* checklist = new QWidget;
    auto* checklistStack = stack(checklist, 8);
    for (ChecklistRow& row : m_rows) {
        auto* surface = new GeistSurface(
            m_schemes,
            GeistSurfaceStyle::rounded(Color::gray100, Color::grayAlpha400, 6, QMargins(12, 8, 12, 8)));
        auto* line = new QHBoxLayout;
        line->setSpacing(12);
        row.symbol = new GeistSymbol(m_schemes, QIcon(), 13, Color::gray800);
        row.symbol->setFixedWidth(16);
        row.title = new GeistLabel(m_schemes, QString(), Type::label13, Color::gray1000);
        row.detail = new GeistLabel(m_schemes, QString(), Type::label12Mono, Color::gray900);
        // With an ignored horizontal size hint a long detail text cannot widen the column; the
        // label gets what the symbol and title leave over, through its stretch of 1.
        row.detail->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        row.detail->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        line->addWidget(row.symbol);
        line->addWidget(row.title);
        line->addSpacing(8);
        line->addWidget(row.detail, 1);
        surface->contentLayout()->addLayout(line);
        checklistStack->addWidget(surface);
    }
    layout->addWidget(checklist);

    // Above either card that shows the code.
    layout->addWidget(new PairingCodesRefusedNotice(m_schemes, m_actions));

    // Pairing card.
    m_pairingCard = new GeistSurface(
        m_schemes,
        GeistSurfaceStyle::rounded(Color::gray100, Color::grayAlpha600, 6, QMargins(12, 12, 12, 12)));
    m_pairingCard->contentLayout()->setSpacing(12);
    auto* waitingRow = new QHBoxLayout;
    waitingRow->setSpacing(8);
    auto* spinner = new GeistSpinner(m_schemes);
    m_pairingWaiting = new GeistLabel(m_schemes, QString(), Type::label13, Color::gray1000);
    auto* cancel = new GeistButton(m_schemes, QStringLiteral("Cancel"), Geist::ButtonVariant::tertiary,
                                   Geist::ControlSize::small);
    connect(cancel, &QAbstractButton::clicked, this, [this] { m_actions.cancelPairing(); });
    waitingRow->addWidget(spinner);
    waitingRow->addWidget(m_pairingWaiting, 1);
    waitingRow->addSpacing(8);
    waitingRow->addWidget(cancel);
    m_pairingCard->contentLayout()->addLayout(waitingRow);
    m_pairingCardCode = new GeistLabel(m_schemes, QString(), Type::heading24, Color::gray1000);
    // Digits of equal width keep the code from changing its length when a new one replaces it.
    m_pairingCardCode->setMonospacedDigits(true);
    m_pairingCardCode->setSelectable(true);
    m_pairingCard->contentLayout()->addWidget(m_pairingCardCode);
    layout->addWidget(m_pairingCard);

    // Connection card.
    m_connectionCard = new QWidget;
    m_connectionLayout = new FirstFitLayout(12, m_connectionCard);
    m_qr = new QRCodeView(m_schemes);
    // The view gets a function to ask for the text rather than the text itself, and refreshStatus
    // has it ask again. The shared pointer ties the payload object to the function: copies of the
    // function use the same object, and it goes when the last copy does.
    m_qr->setTextSource(
        [payload = std::make_shared<ShownPairingPayload>(m_actions.server())] { return payload->text(); });
    m_qr->setFixedSize(104, 104);
    auto* details = new QWidget;
    auto* detailStack = stack(details, 12);
    auto* codeBlock = new QWidget;
    auto* codeStack = stack(codeBlock, 2);
    codeStack->addWidget(
        new GeistLabel(m_schemes, QStringLiteral("Pairing code"), Type::label12, Color::gray900));
    m_connectionCode = new GeistLabel(m_schemes, QString(), Type::heading20, Color::gray1000);
    m_connectionCode->setMonospacedDigits(true);
    m_connectionCode->setSelectable(true);
    codeStack->addWidget(m_connectionCode);
    detailStack->addWidget(codeBlock);
    auto* scan = wrapping(
        new GeistLabel(m_schemes, QStringLiteral("Scan from Tavelo on iPhone or enter the code manually."),
                       Type::copy13, Color::gray900));
    // Keeps the text from shrinking to a thin strip beside the QR code. Side by side the card
    // therefore needs at least 104 + 12 + 160 = 276 points; below that the details go under the
    // code.
    scan->setMinimumWidth(160);
    detailStack->addWidget(scan);
    m_connectionActions = buildQuickActions();
    detailStack->addWidget(m_connectionActions.widget);
    m_connectionLayout->addWidget(m_qr, {});
    // As the one sharing item, the details take the whole width left beside the code, and the full
    // width when they stand below it.
    m_connectionLayout->addWidget(details, {true, true});
    layout->addWidget(m_connectionCard);

    m_compactActions = buildQuickActions();
    layout->addWidget(m_compactActions.widget);
    return column;
}

// Sorts the server's signals by what they touch: status, setup, chips and the event line. The
// connection and client name signals appear in two groups, because the status column and the
// iPhone chip both show them. With the page as receiver, the connections end when it is destroyed.
void HomeDashboardPage::connectServer() {
    MacControllerServer& s = m_actions.server();
    for (auto signal :
         {&MacControllerServer::accessibilityTrustedChanged, &MacControllerServer::isRunningChanged,
          &MacControllerServer::isClientConnectedChanged, &MacControllerServer::isPairingPendingChanged,
          &MacControllerServer::pendingPairingClientNameChanged, &MacControllerServer::pairingCodeChanged,
          &MacControllerServer::localURLsChanged, &MacControllerServer::portChanged,
          &MacControllerServer::clientNameChanged})
        connect(&s, signal, this, &HomeDashboardPage::refreshStatus);
    for (auto signal :
         {&MacControllerServer::gamepadProfilesChanged, &MacControllerServer::activeGamepadProfileIDChanged,
          &MacControllerServer::defaultGamepadProfileIDChanged,
          &MacControllerServer::gamepadCustomizationChanged, &MacControllerServer::keyBindingsChanged}) {
        connect(&s, signal, this, &HomeDashboardPage::setupChanged);
    }
    for (auto signal :
         {&MacControllerServer::isClientConnectedChanged, &MacControllerServer::clientNameChanged})
        connect(&s, signal, this, &HomeDashboardPage::refreshChips);
    // Events arrive many times a second while buttons are held: only the event line follows them.
    connect(&s, &MacControllerServer::lastReceivedEventChanged, this,
            [this] { m_eventLine->setText(m_actions.server().lastReceivedEvent()); });
}

HomeServerFlags HomeDashboardPage::flags() const {
    return m_actions.readinessFlags();
}

void HomeDashboardPage::refresh() {
    refreshSetup();
    refreshStatus();
}

void HomeDashboardPage::setupChanged() {
    // While the window shows another page (a drag on the Keypad page changes the setup at every step),
    // Home reads the setup once it shows again.
    if (window()->isVisible() && !isVisible()) {
        // A flag is enough, however many changes arrive, since showEvent reads the latest state
        // once. While the whole window is still hidden this branch is not taken, so the setup is
        // already current when the window first appears.
        m_setupStale = true;
        return;
    }
    refreshSetup();
    relayout();
}

// On the first show, arrange runs before setWidget so that the page has its margins and column
// widths when the scroll area measures it. It is called directly because relayout does nothing
// while widget() is null. On later shows the page is already in place, and what remains is a setup
// change noted while Home was hidden.
void HomeDashboardPage::showEvent(QShowEvent* event) {
    QScrollArea::showEvent(event);
    if (!widget()) {
        arrange();
        setWidget(m_page);
    }
    // Reads and clears the flag in one step, so the next show does not repeat the work unless
    // another change came in between.
    if (std::exchange(m_setupStale, false)) {
        refreshSetup();
        relayout();
    }
}

// Rewrites what depends on the setup: name, summary, default marks, preview, profile menu and
// chips. It does not arrange the page; callers that may have changed the preview's aspect ratio
// follow it with relayout.
void HomeDashboardPage::refreshSetup() {
    const MacControllerServer& s = m_actions.server();
    const auto active = activeSetup(s);
    const GamepadCustomization layout = HomeSetupSummary::homeLayout(active, s.gamepadCustomization());
    const auto labels = bindingLabels(s);
    m_setupName->setText(HomeSetupSummary::setupName(active));
    // Names alone: the first frame comes before the other setups are decoded.
    const std::vector<GamepadStoredProfileRecord::SetupName> setups = s.gamepadProfileNames();
    m_summary->setText(
        HomeSetupSummary::summaryLine(HomeSetupSummary::elementCount(layout, labels), qint64(setups.size())));
    // The pill and the button are opposites: the default setup shows the pill and disables the
    // button, and another setup hides the pill and enables it.
    const bool isDefault = s.activeGamepadProfileID() == s.defaultGamepadProfileID();
    m_defaultPill->setVisible(isDefault);
    m_makeDefault->setEnabled(!isDefault);
    m_preview->setCustomization(layout, labels);

    std::vector<std::tuple<QUuid, QString, QString>> entries;
    entries.reserve(setups.size());
    for (const auto& [id, name] : setups) {
        // The symbol is part of the comparison below, so a change of the active or default setup
        // rebuilds the menu even when the names stay the same.
        entries.emplace_back(
            id, name,
            HomeSetupSummary::menuSymbol(id, s.activeGamepadProfileID(), s.defaultGamepadProfileID()));
    }
    // Every change of the server's state comes here, most of them leaving the setups as they were.
    if (entries != m_profileMenuEntries || m_profileMenu->isEmpty()) {
        // The check for an empty menu matters on the first run: with no setups, the new list
        // equals the empty stored one, yet Manage Setups still has to be added.
        m_profileMenuEntries = std::move(entries);
        // Clearing deletes the actions the menu owns, and their connections go with them, so
        // rebuilding does not leave two handlers for one setup.
        m_profileMenu->clear();
        for (const auto& [id, name, symbol] : m_profileMenuEntries) {
            QAction* item = m_profileMenu->addAction(macSymbolIcon(symbol), name);
            item->setData(id);
            // The identifier is copied into the handler; a reference into m_profileMenuEntries
            // would dangle once the list is replaced.
            connect(item, &QAction::triggered, this,
                    [this, id = id] { m_actions.server().selectGamepadProfile(id, QStringLiteral("mac")); });
        }
        m_profileMenu->addSeparator();
        QAction* manage = m_profileMenu->addAction(macSymbolIcon(QStringLiteral("slider.horizontal.3")),
                                                   QStringLiteral("Manage Setups"));
        connect(manage, &QAction::triggered, this,
                [this] { emit sectionRequested(MacSidebarSection::gamepad); });
    }

    refreshChips();
}

// Runs for client changes on its own and at the end of refreshSetup, because the appearance text
// depends on the active setup.
void HomeDashboardPage::refreshChips() {
    const MacControllerServer& s = m_actions.server();
    const auto active = activeSetup(s);
    const bool connected = s.isClientConnected();
    m_chips[0].symbol->setIcon(macSymbolIcon(connected
                                                 ? QStringLiteral("iphone.gen3.radiowaves.left.and.right")
                                                 : QStringLiteral("iphone.gen3.slash")));
    m_chips[0].value->setText(connected ? s.clientName() : QStringLiteral("Not connected"));
    m_chips[1].value->setText(HomeSetupSummary::appearanceText(active, s.gamepadCustomization()));
    m_eventLine->setText(s.lastReceivedEvent());
}

// Takes one set of flags and derives the pill, readiness texts, checklist, lower card and button
// titles from it, so these parts cannot disagree with each other. relayout comes last, as it
// depends on the lower card chosen here.
void HomeDashboardPage::refreshStatus() {
    const MacControllerServer& s = m_actions.server();
    const HomeServerFlags f = flags();
    const HomeStatusPill pill = HomeStatusRules::statusPill(f);
    m_statusPill->setStatus(pill.title, pill.systemImage, pill.tone);

    m_readinessTitle->setText(HomeStatusRules::readinessTitle(f));
    m_badge->setText(HomeStatusRules::readinessCount(f));
    m_badge->setColors(toneColors(HomeStatusRules::readinessTone(f)));
    m_readinessMessage->setText(HomeStatusRules::readinessMessage(f));
    const auto rows = HomeStatusRules::readinessChecklist(f);
    // The checklist widgets were built beforehand, so m_rows needs at least as many entries as the
    // rules return.
    for (size_t i = 0; i < rows.size(); ++i) {
        m_rows[i].symbol->setIcon(macSymbolIcon(rows[i].systemImage));
        m_rows[i].symbol->setColorToken(rows[i].ready ? Color::blue700 : Color::gray800);
        m_rows[i].title->setText(rows[i].title);
        m_rows[i].detail->setText(rows[i].detail);
    }

    // Kept as a member because arrange and quickActionButton read it later.
    m_lowerCard = HomeStatusRules::lowerCard(f);
    m_pairingCard->setVisible(m_lowerCard == HomeLowerCard::pairing);
    m_connectionCard->setVisible(m_lowerCard == HomeLowerCard::connection);
    m_compactActions.widget->setVisible(m_lowerCard == HomeLowerCard::quickActions);
    m_pairingWaiting->setText(HomeStatusRules::pairingWaitingText(s.pendingPairingClientName()));
    // Only the card that shows gets the code: a selectable label lays its text out as soon as it is given.
    if (m_lowerCard == HomeLowerCard::pairing)
        m_pairingCardCode->setText(s.pairingCode());
    // A card hidden in the meantime may still hold an earlier code; it gets the current one here,
    // in the same pass that shows it.
    if (m_lowerCard == HomeLowerCard::connection)
        m_connectionCode->setText(s.pairingCode());
    m_qr->refreshText();

    // Stored before the titles are written, so that a click runs the action its button names. Both
    // pairs are updated, including a hidden one, and are ready when the lower card changes.
    m_currentActions = HomeStatusRules::quickActions(f);
    refreshQuickActions(m_connectionActions, m_currentActions);
    refreshQuickActions(m_compactActions, m_currentActions);
    relayout();
}

void HomeDashboardPage::refreshQuickActions(QuickActionPair& pair, const HomeQuickActions& actions) {
    pair.first->setText(actions.firstTitle);
    pair.second->setText(actions.secondTitle);
    // New titles change the widths of the buttons and with them whether the pair fits in a row, so
    // the surrounding layout is told to ask for its size again.
    pair.widget->updateGeometry();
}

// Index 0 gives the first button and any other index the second. While the pairing card shows, the
// result belongs to the compact pair, which is hidden then.
GeistButton* HomeDashboardPage::quickActionButton(int index) const {
    const QuickActionPair& pair =
        m_lowerCard == HomeLowerCard::connection ? m_connectionActions : m_compactActions;
    return index == 0 ? pair.first : pair.second;
}

void HomeDashboardPage::runQuickAction(bool first) {
    // The action comes from the latest refreshStatus. The switch has no default case, so a
    // compiler that checks enum switches can point out an action added later.
    const HomeQuickAction action = first ? m_currentActions.first : m_currentActions.second;
    switch (action) {
        case HomeQuickAction::enableAccessibility:
            // The help is requested when the permission request returns false, so the click still
            // leads somewhere.
            if (!m_actions.requestAccessibilityPermission())
                emit accessibilityHelpRequested();
            break;
        case HomeQuickAction::openAccessibilityHelp:
            emit accessibilityHelpRequested();
            break;
        case HomeQuickAction::startServer:
            m_actions.startServerIfStopped();
            break;
        case HomeQuickAction::showSettings:
            emit sectionRequested(MacSidebarSection::settings);
            break;
        case HomeQuickAction::editKeypad:
            emit sectionRequested(MacSidebarSection::gamepad);
            break;
        case HomeQuickAction::releaseAll:
            m_actions.server().releaseAll(QStringLiteral("Home compact connection release all"));
            break;
        case HomeQuickAction::copyCode:
            m_actions.copyPairingCode();
            break;
        case HomeQuickAction::restart:
            m_actions.restartServer();
            break;
    }
}

void HomeDashboardPage::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    // The base class handles the new size first; the columns are then chosen for the viewport as
    // it is now.
    relayout();
}

void HomeDashboardPage::relayout() {
    // Until the page first shows, the viewport's size is not the one it will have.
    if (widget())
        arrange();
}

// Can be run again at any time: sizes are set anew from the current viewport and setup, while the
// columns move only when the arrangement flips between wide and narrow.
void HomeDashboardPage::arrange() {
    const QSize viewportSize = viewport()->size();
    const MacControllerServer& s = m_actions.server();
    const auto active = activeSetup(s);
    // The preview's height follows the shape of the active setup, which is why setup changes lead
    // here as well as resizes.
    const double aspect =
        HomeSetupSummary::previewAspectRatio(HomeSetupSummary::homeLayout(active, s.gamepadCustomization()));
    m_metrics = HomeLayoutMetrics::compute(viewportSize.width(), viewportSize.height(), aspect);
    const int p = int(m_metrics.padding);
    m_pageLayout->setContentsMargins(p, p, p, p);
    m_previewFrame->setFixedHeight(int(std::round(m_metrics.thumbnailHeight)));

    if (m_metrics.wide != m_wideArrangement) {
        m_wideArrangement = m_metrics.wide;
        // Turning the direction alone would keep the setup column first, but the narrow form puts
        // the status on top. Both are taken out and added again in the new order, with the stretch
        // and alignment that suit it. removeWidget leaves the widgets and their parent as they
        // are.
        m_columnsLayout->removeWidget(m_setupColumn);
        m_columnsLayout->removeWidget(m_statusHolder);
        if (m_wideArrangement) {
            m_columnsLayout->setDirection(QBoxLayout::LeftToRight);
            m_columnsLayout->setSpacing(24);
            m_columnsLayout->addWidget(m_setupColumn, 1, Qt::AlignTop);
            m_columnsLayout->addWidget(m_statusHolder, 0, Qt::AlignTop);
        } else {
            m_columnsLayout->setDirection(QBoxLayout::TopToBottom);
            m_columnsLayout->setSpacing(20);
            // Without an alignment both columns take the card's full width; the holder's stretch
            // then leaves the space beside the narrower status column empty.
            m_columnsLayout->addWidget(m_statusHolder, 0);
            m_columnsLayout->addWidget(m_setupColumn, 0);
        }
    }
    if (m_wideArrangement) {
        m_statusColumn->setFixedWidth(int(std::round(m_metrics.sideWidth)));
    } else {
        m_statusColumn->setMinimumWidth(0);
        m_statusColumn->setMaximumWidth(
            int(std::min(m_metrics.innerWidth, HomeLayoutMetrics::narrowStatusMaximumWidth)));
        m_statusColumn->setFixedWidth(
            int(std::min(m_metrics.innerWidth, HomeLayoutMetrics::narrowStatusMaximumWidth)));
    }
    // The code grows when it stands above the text rather than beside it.
    const int statusWidth =
        int(m_wideArrangement ? m_metrics.sideWidth
                              : std::min(m_metrics.innerWidth, HomeLayoutMetrics::narrowStatusMaximumWidth));
    // A hidden card is left unmeasured: the page is laid out again whenever the lower card changes.
    if (m_lowerCard == HomeLowerCard::connection) {
        // The small size has to come back before the fit is tested, or an earlier 120 would count
        // towards the row. With details of 240 in a width of 360, 104 + 12 + 240 = 356 fits, while
        // 120 + 12 + 240 = 372 would keep the card stacked.
        m_qr->setFixedSize(104, 104);
        if (!m_connectionLayout->fitsInRow(statusWidth))
            m_qr->setFixedSize(120, 120);
    }
    // The page covers at least the viewport, so its background reaches the bottom under a short
    // card; taller content makes the page scroll.
    m_page->setMinimumHeight(viewportSize.height());
}

}  // namespace tavelo
