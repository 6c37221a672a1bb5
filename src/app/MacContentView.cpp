#include "app/MacContentView.h"

#include <QApplication>
#include <QListWidget>
#include <QMenuBar>
#include <QScrollArea>
#include <QShowEvent>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolBar>

#include "app/HomeDashboardPage.h"
#include "app/MacKeypadPage.h"
#include "app/MacOnboardingSheet.h"
#include "app/MacOnboardingView.h"
#include "app/MacScreenActions.h"
#include "app/MacSidebarList.h"
#include "app/MacSymbolIcon.h"
#include "app/ScreenFit.h"
#include "app/SettingsPage.h"
#include "design/ColorSchemeSource.h"
#include "design/Geist.h"
#include "design/widgets/GeistAccessibleUpdateFilter.h"
#include "design/widgets/GeistFocusRing.h"
#include "design/widgets/GeistFocusRingOverlay.h"
#include "design/widgets/GeistScreenBackground.h"
#include "editor/GamepadCustomizationEditor.h"
#include "editor/GamepadEditorUndoStack.h"
#include "editor/views/GamepadEditorUndoActions.h"
#include "editor/views/GamepadTabOrder.h"
#include "platform/ReduceMotionSetting.h"
#include "protocol/coding/EnumCoding.h"

namespace tavelo {

MacContentView::MacContentView(ColorSchemeSource& schemes, MacScreenActions& actions, UserDefaults defaults,
                               const ReduceMotionSetting* reduceMotion, QWidget* parent)
    : QMainWindow(parent)
    , m_schemes(schemes)
    , m_actions(actions)
    , m_defaults(std::move(defaults))
    , m_reduceMotion(reduceMotion)
    , m_undoStack(std::make_unique<GamepadEditorUndoStack>()) {
    GeistAccessibleUpdateFilter::install();
    m_defaults.describe(QString(onboardingCompletedKey),
                        {QStringLiteral("The record of your finished setup guide"), false,
                         QStringLiteral("the setup guide opens again")},
                        UserDefaults::holds(UserDefaults::Type::boolean));

    auto* background = new GeistScreenBackground(schemes);
    auto* backgroundLayout = new QHBoxLayout(background);
    backgroundLayout->setContentsMargins(0, 0, 0, 0);
    auto* split = new QSplitter(Qt::Horizontal);
    split->setChildrenCollapsible(false);

    m_sidebar = new MacSidebarList;
    m_sidebar->setAccessibleName(QStringLiteral("Tavelo"));
    m_sidebar->setMinimumWidth(180);
    m_sidebar->setMaximumWidth(260);
    m_sidebar->setFrameShape(QFrame::NoFrame);
    m_sidebar->setIconSize(QSize(16, 16));
    for (const MacSidebarSection section : allCases<MacSidebarSection>()) {
        // Its symbol comes in the scheme's colour with the rest of the chrome's look.
        auto* row = new QListWidgetItem(sidebarTitle(section));
        row->setData(Qt::UserRole, rawValue(section));
        m_sidebar->addItem(row);
    }
    // The ring goes around the row the arrows move, as its selection does (6-point corners).
    auto* sidebarRing = new GeistFocusRingOverlay(m_sidebar, schemes, 6, [this] {
        QListWidgetItem* item = m_sidebar->currentItem();
        return item ? QRectF(m_sidebar->visualItemRect(item).translated(m_sidebar->viewport()->pos()))
                    : QRectF();
    });
    connect(m_sidebar, &QListWidget::currentItemChanged, sidebarRing, qOverload<>(&QWidget::update));
    connect(m_sidebar, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        showSection(item ? enumFromRawValue<MacSidebarSection>(item->data(Qt::UserRole).toString())
                         : std::nullopt);
    });
    // Ctrl+click on the selected row clears the selection but keeps the row current: no current-item
    // change reports it.
    connect(m_sidebar, &QListWidget::itemSelectionChanged, this, [this] {
        if (m_selectedSection && m_sidebar->selectedItems().isEmpty())
            showSection(std::nullopt);
    });

    m_detail = new QStackedWidget;
    m_home = new HomeDashboardPage(schemes, actions);
    m_detail->addWidget(m_home);
    connect(m_home, &HomeDashboardPage::sectionRequested, this,
            [this](MacSidebarSection section) { showSection(section); });

    split->addWidget(m_sidebar);
    split->addWidget(m_detail);
    split->setStretchFactor(1, 1);
    split->setSizes({idealSidebarWidth, defaultWindowSize.width() - idealSidebarWidth});
    backgroundLayout->addWidget(split);

    m_toolbar = addToolBar(QStringLiteral("Toolbar"));
    m_toolbar->setMovable(false);
    m_toolbar->setFloatable(false);
    m_toolbar->toggleViewAction()->setEnabled(false);
    m_toolbar->toggleViewAction()->setVisible(false);
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_toolbar->setIconSize(QSize(16, 16));
    m_setupGuide = m_toolbar->addAction(QStringLiteral("Setup Guide"));
    connect(m_setupGuide, &QAction::triggered, this, [this] { showOnboarding(); });
    // Reached by Tab like every button of the window, first as it stands first in the window.
    if (QWidget* guideButton = m_toolbar->widgetForAction(m_setupGuide)) {
        guideButton->setFocusPolicy(Qt::TabFocus);
        new GeistFocusRingOverlay(guideButton, schemes, 6);
    }
    buildMenuBar();
    // Below the menu bar and toolbar: on a screen too small for the window's minimum the pages scroll.
    const int chromeHeight = menuBar()->sizeHint().height() + m_toolbar->sizeHint().height();
    setCentralWidget(scrollingWhenSmaller(background, minimumWindowSize - QSize(0, chromeHeight)));
    fitToScreen(*this, defaultWindowSize, minimumWindowSize);

    connect(&schemes, &ColorSchemeSource::colorSchemeChanged, this, &MacContentView::restyleChrome);
    restyleChrome();
    // The help on granting input access is the guide's permissions page.
    connect(m_home, &HomeDashboardPage::accessibilityHelpRequested, this,
            [this] { showOnboarding(MacOnboardingStep::permissions); });
    showSection(MacSidebarSection::home);
}

// Building a page changes nothing the window shows: it joins the pages behind the one shown.
SettingsPage* MacContentView::settingsPage() const {
    if (!m_settings)
        const_cast<MacContentView*>(this)->buildSettingsPage();
    return m_settings;
}

void MacContentView::buildSettingsPage() {
    m_settings = new SettingsPage(m_schemes, m_actions);
    m_detail->addWidget(m_settings);
}

MacKeypadPage* MacContentView::keypadPage() const {
    if (!m_keypad)
        const_cast<MacContentView*>(this)->buildKeypadPage();
    return m_keypad;
}

void MacContentView::buildKeypadPage() {
    m_keypad = new MacKeypadPage(m_actions.server(), m_schemes, m_defaults, *m_undoStack);
    if (m_reduceMotion)
        followReduceMotion(*m_reduceMotion);
    m_detail->addWidget(m_keypad);
}

void MacContentView::buildMenuBar() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    m_quit = file->addAction(QStringLiteral("&Quit"));
    m_quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    // The application's ordinary end, the one closing the last window takes: the helper releases every
    // held key, button and stick on its way out. Queued, so the key or the menu is done with first.
    connect(m_quit, &QAction::triggered, qApp, &QCoreApplication::quit, Qt::QueuedConnection);

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    m_undoActions = new GamepadEditorUndoActions(*m_undoStack, this);
    edit->addAction(m_undoActions->undoAction());
    edit->addAction(m_undoActions->redoAction());
}

QAction* MacContentView::undoAction() const {
    return m_undoActions->undoAction();
}

QAction* MacContentView::redoAction() const {
    return m_undoActions->redoAction();
}

void MacContentView::followReduceMotion(const ReduceMotionSetting& setting) {
    m_keypad->editor().setAccessibilityReduceMotion(setting.reduceMotion());
    connect(&setting, &ReduceMotionSetting::reduceMotionChanged, this, [this](bool reduceMotion) {
        if (m_keypad)
            m_keypad->editor().setAccessibilityReduceMotion(reduceMotion);
    });
}

void MacContentView::restyleChrome() {
    const ColorScheme scheme = m_schemes.colorScheme();
    const auto hex = [scheme](Geist::ColorToken token) {
        return Geist::color(token, scheme).name(QColor::HexArgb);
    };
    using C = Geist::ColorToken;
    const QColor text = Geist::color(C::gray1000, scheme);
    m_sidebar->setStyleSheet(
        QStringLiteral(
            "QListWidget { background: %1; color: %2; padding: 8px; outline: 0; border-right: 1px solid %3; }"
            "QListWidget::item { padding: 6px 8px; border-radius: 6px; }"
            "QListWidget::item:selected { background: %4; color: %2; }")
            .arg(hex(C::background200), hex(C::gray1000), hex(C::grayAlpha400), hex(C::grayAlpha400)));
    for (int i = 0; i < m_sidebar->count(); ++i) {
        QListWidgetItem* item = m_sidebar->item(i);
        if (const auto section = enumFromRawValue<MacSidebarSection>(item->data(Qt::UserRole).toString()))
            item->setIcon(macSymbolIcon(sidebarSystemImage(*section), text));
    }
    m_toolbar->setStyleSheet(
        QStringLiteral(
            "QToolBar { background: %1; border: none; border-bottom: 1px solid %2; spacing: 8px; padding: "
            "4px 8px; }"
            "QToolButton { color: %3; background: transparent; border-radius: 6px; padding: 4px 8px; }"
            "QToolButton:hover { background: %4; }")
            .arg(hex(C::background200), hex(C::grayAlpha400), hex(C::gray1000), hex(C::gray100)));
    m_setupGuide->setIcon(macSymbolIcon(QStringLiteral("questionmark.circle"), text));
    // The menus are the menu bar's children, so they take its sheet too.
    menuBar()->setStyleSheet(
        QStringLiteral("QMenuBar { background: %1; color: %2; padding: 2px 4px; }"
                       "QMenuBar::item { background: transparent; padding: 4px 8px; border-radius: 6px; }"
                       "QMenuBar::item:selected { background: %3; }"
                       "QMenu { background: %4; color: %2; border: 1px solid %5; padding: 4px; }"
                       "QMenu::item { padding: 4px 24px 4px 12px; border-radius: 4px; }"
                       "QMenu::item:selected { background: %3; }"
                       "QMenu::item:disabled { color: %6; }")
            .arg(hex(C::background200), hex(C::gray1000), hex(C::gray100), hex(C::background100),
                 hex(C::grayAlpha400), hex(C::gray700)));
}

MacContentView::~MacContentView() {
    // The keypad page's steps live on the window's history: the page goes first.
    delete m_keypad;
    m_keypad = nullptr;
}

void MacContentView::showSection(std::optional<MacSidebarSection> section) {
    m_selectedSection = section;
    QWidget* page = m_home;
    if (section == MacSidebarSection::settings)
        page = settingsPage();
    else if (section == MacSidebarSection::gamepad)
        page = keypadPage();
    m_detail->setCurrentWidget(page);
    for (int i = 0; i < m_sidebar->count(); ++i) {
        QListWidgetItem* item = m_sidebar->item(i);
        const bool selected = section && item->data(Qt::UserRole).toString() == rawValue(*section);
        if (selected && (m_sidebar->currentItem() != item || !item->isSelected()))
            m_sidebar->setCurrentItem(item);
    }
    if (!section)
        m_sidebar->setCurrentItem(nullptr);
    setWindowTitle(detailTitle());
    emit selectedSectionChanged();
}

QString MacContentView::detailTitle() const {
    return sidebarTitle(m_selectedSection.value_or(MacSidebarSection::home));
}

bool MacContentView::hasCompletedOnboarding() const {
    return m_defaults.boolean(onboardingCompletedKey).value_or(false);
}

QMenu* MacContentView::createPopupMenu() {
    return nullptr;
}

void MacContentView::showOnboarding(MacOnboardingStep step) {
    if (!m_onboardingSheet) {
        m_onboardingSheet = new MacOnboardingSheet(m_schemes, m_actions, InputDeviceAccessProbe(), this);
        connect(m_onboardingSheet, &MacOnboardingSheet::guideLeft, this, &MacContentView::finishOnboarding);
        connect(m_onboardingSheet, &QDialog::rejected, this, &MacContentView::dismissOnboarding);
        connect(m_onboardingSheet, &QDialog::finished, this, [this] {
            m_ringsFocusOnReturn = m_onboardingSheet->wasLeftByKeyboard();
            // Back to the window the sheet covered, as a window manager does; without one nothing would
            // take the keys.
            activateWindow();
            ringFocusAfterGuide();
        });
    }
    m_isShowingOnboarding = true;
    if (m_onboardingSheet->isVisible())
        m_onboardingSheet->guide()->setSelectedStep(step);
    else
        m_onboardingSheet->present(step);
    emit onboardingRequested();
}

void MacContentView::finishOnboarding(bool openEditor) {
    (void)m_defaults.setBool(onboardingCompletedKey, true);
    m_isShowingOnboarding = false;
    if (m_onboardingSheet && m_onboardingSheet->isVisible())
        m_onboardingSheet->accept();
    if (openEditor)
        showSection(MacSidebarSection::gamepad);
}

void MacContentView::dismissOnboarding() {
    m_isShowingOnboarding = false;
    if (m_onboardingSheet && m_onboardingSheet->isVisible())
        m_onboardingSheet->reject();
}

void MacContentView::ringFocusAfterGuide() {
    QWidget* focus = QApplication::focusWidget();
    if (!m_ringsFocusOnReturn || !isActiveWindow() || !focus || focus->window() != this)
        return;
    m_ringsFocusOnReturn = false;
    GeistFocusRing::showAsFromKeyboard(focus);
}

void MacContentView::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // The window's focus comes back after its activation is told.
    if (event->type() == QEvent::ActivationChange && m_ringsFocusOnReturn)
        QMetaObject::invokeMethod(this, &MacContentView::ringFocusAfterGuide, Qt::QueuedConnection);
}

bool MacContentView::focusNextPrevChild(bool next) {
    // Pages are made when first shown, so their widgets would otherwise come wherever the chain was left.
    using Part = GamepadTabOrder::Part;
    GamepadTabOrder::chain(
        {Part{m_toolbar->widgetForAction(m_setupGuide)}, Part{m_sidebar}, Part{m_detail->currentWidget()}});
    if (!QMainWindow::focusNextPrevChild(next))
        return false;
    // A window smaller than its minimum scrolls its content, which follows a stop Tab reaches from within
    // it; Tab from the toolbar into the sidebar comes from outside and must bring the sidebar back too.
    auto* content = qobject_cast<QScrollArea*>(centralWidget());
    if (QWidget* focus = focusWidget();
        content && content->widget() && content->widget()->isAncestorOf(focus))
        content->ensureWidgetVisible(focus, 0, 0);
    return true;
}

void MacContentView::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (event->spontaneous())
        return;
    emit contentAppeared();
    presentOnboardingIfNeeded();
}

void MacContentView::presentOnboardingIfNeeded() {
    if (hasCompletedOnboarding())
        return;
    // Asked for on the next turn of the event loop, not from inside the appearance.
    QMetaObject::invokeMethod(
        this, [this] { showOnboarding(); }, Qt::QueuedConnection);
}

}  // namespace tavelo
