/*
 * Assembles the setup guide and keeps its parts in step with one value, m_selectedStep. Clicks in
 * the step list, Back, and Next all end in setSelectedStep, which updates the rows, pages, header
 * tile and footer before it emits selectedStepChanged. Server changes take a separate path:
 * refreshStatus reads the flags and refills the progress pill and the status rows, without
 * touching the selected step. Leaving the guide is only signalled, through completed or
 * openEditorRequested. The constructor must build every part before it selects the first step,
 * because that selection touches them all.
 */
#include "app/MacOnboardingView.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "app/HeaderIconTile.h"
#include "app/MacOnboardingConnectPage.h"
#include "app/MacOnboardingEditorPage.h"
#include "app/MacOnboardingPermissionsPage.h"
#include "app/MacOnboardingRules.h"
#include "app/MacOnboardingStatusRow.h"
#include "app/MacOnboardingStepRow.h"
#include "app/MacOnboardingWelcomePage.h"
#include "app/MacScreenActions.h"
#include "app/MacStatusPill.h"
#include "design/widgets/GeistButton.h"
#include "design/widgets/GeistDivider.h"
#include "design/widgets/GeistLabel.h"
#include "design/widgets/GeistSurface.h"
#include "server/MacControllerServer.h"

namespace tavelo {

using Color = Geist::ColorToken;
using Type = Geist::TypographyToken;

MacOnboardingView::MacOnboardingView(ColorSchemeSource& schemes, MacScreenActions& actions,
                                     InputDeviceAccessProbe probe, QWidget* parent)
    : GeistScreenBackground(schemes, parent), m_actions(actions) {
    auto* guide = new QVBoxLayout(this);
    guide->setContentsMargins(0, 0, 0, 0);
    guide->setSpacing(0);
    guide->addWidget(buildHeader(schemes));
    guide->addWidget(new GeistDivider(schemes));

    auto* body = new QHBoxLayout;
    body->setSpacing(0);
    // Must exist before the loop below, since stepRow() looks the rows up through m_stepColumn.
    m_stepColumn = new MacOnboardingStepColumn(schemes);
    for (const MacOnboardingStep step : allCases<MacOnboardingStep>())
        connect(stepRow(step), &QAbstractButton::clicked, this, [this, step] { setSelectedStep(step); });
    body->addWidget(m_stepColumn);
    body->addWidget(new GeistDivider(schemes, Qt::Vertical));

    m_welcome = new MacOnboardingWelcomePage(schemes);
    m_permissions = new MacOnboardingPermissionsPage(schemes, actions, std::move(probe));
    m_connect = new MacOnboardingConnectPage(schemes, actions);
    m_editor = new MacOnboardingEditorPage(schemes);
    // The order must match MacOnboardingStep, because enumPosition of a step picks its page here:
    // connect is position 2 and so finds m_connect.
    m_pages = {m_welcome, m_permissions, m_connect, m_editor};
    // Only the page shown takes part in the layout, so the scroll height is that page's own.
    auto* pages = new QWidget;
    auto* pageStack = new QVBoxLayout(pages);
    pageStack->setContentsMargins(32, 32, 32, 32);
    pageStack->setSpacing(0);
    for (QWidget* page : m_pages)
        pageStack->addWidget(page);
    // Takes the spare height below a short page, so the page stays at the top.
    pageStack->addStretch(1);
    m_pageArea = new QScrollArea;
    m_pageArea->setFrameShape(QFrame::NoFrame);
    // The page widget follows the viewport's width, so its text wraps there instead of running off
    // sideways, where no scroll bar is offered.
    m_pageArea->setWidgetResizable(true);
    m_pageArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pageArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // No Tab stop of its own: the page's buttons and links are, and the area scrolls each into view as it
    // takes the focus.
    m_pageArea->setFocusPolicy(Qt::NoFocus);
    m_pageArea->setWidget(pages);
    m_pageArea->viewport()->setAutoFillBackground(false);
    // Has to follow setWidget, which turns this property on for the widget it is given. With it
    // and the viewport's fill off, the guide's own background shows through.
    pages->setAutoFillBackground(false);
    auto* pageSide = new QVBoxLayout;
    pageSide->setSpacing(0);
    pageSide->addWidget(m_pageArea, 1);
    pageSide->addWidget(new GeistDivider(schemes));
    pageSide->addWidget(buildFooter(schemes));
    body->addLayout(pageSide, 1);
    // The body had no parent widget until now; adding it hands the layout and the widgets inside
    // it to this view.
    guide->addLayout(body, 1);

    connect(m_editor, &MacOnboardingEditorPage::openEditorRequested, this,
            &MacOnboardingView::openEditorRequested);
    // Finishing from the editor page, Skip Guide and Finish all lead to the same completed signal,
    // so a listener cannot tell them apart.
    connect(m_editor, &MacOnboardingEditorPage::finishRequested, this, &MacOnboardingView::completed);

    MacControllerServer& s = actions.server();
    // The braced list needs all its entries to have one type, so a server signal with other
    // parameters needs a connect of its own.
    for (auto signal :
         {&MacControllerServer::accessibilityTrustedChanged, &MacControllerServer::isRunningChanged,
          &MacControllerServer::isClientConnectedChanged, &MacControllerServer::portChanged,
          &MacControllerServer::clientNameChanged})
        connect(&s, signal, this, &MacOnboardingView::refreshStatus);
    // The signals report only later changes, so the present state is filled in once by hand.
    refreshStatus();
    // Shows the first step's page and hides the others.
    m_selectedStep = MacOnboardingStep::editor;
    // setSelectedStep returns early for an unchanged step, and m_selectedStep begins as welcome.
    // Setting it to editor first makes this call run in full. Nobody outside can be connected yet,
    // so the signal it emits reaches no other object.
    setSelectedStep(MacOnboardingStep::welcome);
}

QWidget* MacOnboardingView::buildHeader(ColorSchemeSource& schemes) {
    auto* header = new QWidget;
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(24, 24, 24, 24);
    row->setSpacing(16);
    m_stepTile = new HeaderIconTile(schemes, onboardingStepSystemImage(m_selectedStep));
    row->addWidget(m_stepTile, 0, Qt::AlignTop);

    auto* titles = new QWidget;
    auto* titleStack = new QVBoxLayout(titles);
    titleStack->setContentsMargins(0, 0, 0, 0);
    titleStack->setSpacing(4);
    titleStack->addWidget(
        new GeistLabel(schemes, QStringLiteral("Set up Tavelo"), Type::heading24, Color::gray1000));
    auto* subtitle =
        new GeistLabel(schemes,
                       QStringLiteral("Enable the computer helper, pair your iPhone, then customize the "
                                      "keypad that syncs to the phone."),
                       Type::copy14, Color::gray900);
    subtitle->setMaximumLineCount(0);
    titleStack->addWidget(subtitle);
    row->addWidget(titles, 1, Qt::AlignTop);
    row->addSpacing(16);
    // The title stays empty until refreshStatus runs at the end of the constructor.
    m_progress = new MacStatusPill(schemes, QString(), QStringLiteral("list.bullet.clipboard.fill"),
                                   MacInterfaceTone::warning);
    // The pill keeps the size it asks for, and the titles, with stretch 1, get the remaining
    // width.
    m_progress->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    row->addWidget(m_progress, 0, Qt::AlignTop);
    return header;
}

QWidget* MacOnboardingView::buildFooter(ColorSchemeSource& schemes) {
    auto* footer = new QWidget;
    auto* row = new QHBoxLayout(footer);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(12);
    m_skip = new GeistButton(schemes, QStringLiteral("Skip Guide"), Geist::ButtonVariant::tertiary,
                             Geist::ControlSize::medium);
    m_back = new GeistButton(schemes, QStringLiteral("Back"), Geist::ButtonVariant::secondary,
                             Geist::ControlSize::medium);
    m_next = new GeistButton(schemes, QStringLiteral("Next"), Geist::ButtonVariant::primary,
                             Geist::ControlSize::medium);
    row->addWidget(m_skip);
    row->addStretch(1);
    row->addSpacing(16);
    row->addWidget(m_back);
    row->addWidget(m_next);
    connect(m_skip, &QAbstractButton::clicked, this, &MacOnboardingView::completed);
    // The lambda supplies the -1. Connected directly, stepOnboarding would receive the click's
    // checked flag as its delta.
    connect(m_back, &QAbstractButton::clicked, this, [this] { stepOnboarding(-1); });
    connect(m_next, &QAbstractButton::clicked, this, &MacOnboardingView::advanceOnboarding);
    return footer;
}

// The single place where the step changes. Choosing the current step again does nothing: no signal
// is emitted and the page keeps its scroll position.
void MacOnboardingView::setSelectedStep(MacOnboardingStep step) {
    if (step == m_selectedStep)
        return;
    m_selectedStep = step;
    for (const MacOnboardingStep each : allCases<MacOnboardingStep>()) {
        stepRow(each)->setSelected(each == step);
        m_pages[enumPosition(each)]->setVisible(each == step);
    }
    m_stepTile->setSystemImage(onboardingStepSystemImage(step));
    m_back->setEnabled(MacOnboardingRules::canGoBack(step));
    m_next->setText(MacOnboardingRules::advanceTitle(step));
    // All pages share one scroll area, so without this a new page would open at the old page's
    // offset. The bar is hidden by policy, but its value still moves the content.
    m_pageArea->verticalScrollBar()->setValue(0);
    // Emitted last, so a listener that reads the guide finds the rows, page and buttons already on
    // the new step.
    emit selectedStepChanged(step);
}

void MacOnboardingView::stepOnboarding(int delta) {
    // If the rules give back the current step, setSelectedStep ignores it.
    setSelectedStep(MacOnboardingRules::stepOnboarding(m_selectedStep, delta));
}

void MacOnboardingView::advanceOnboarding() {
    // An empty result means that no step follows, and the guide then reports completion while the
    // last step stays selected.
    if (const auto next = MacOnboardingRules::advanceOnboarding(m_selectedStep))
        setSelectedStep(*next);
    else
        emit completed();
}

void MacOnboardingView::refreshStatus() {
    // The pill and the rows are worked out from this one reading, so they cannot disagree with
    // each other.
    const HomeServerFlags flags = m_actions.readinessFlags();
    const HomeStatusPill pill = MacOnboardingRules::progressPill(flags);
    m_progress->setStatus(pill.title, pill.systemImage, pill.tone);
    const auto rows = MacOnboardingRules::statusRows(flags);
    // statusRow() does not check its index and the column holds three rows, so the rules may
    // return at most three.
    for (size_t i = 0; i < rows.size(); ++i)
        statusRow(int(i))->setContent(rows[i]);
}

}  // namespace tavelo
