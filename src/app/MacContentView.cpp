#include "app/MacContentView.h"

#include <QListWidget>
#include <QMessageBox>
#include <QShowEvent>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolBar>

#include "app/HomeDashboardPage.h"
#include "app/MacScreenActions.h"
#include "app/MacSymbolIcon.h"
#include "app/SettingsPage.h"
#include "design/ColorSchemeSource.h"
#include "design/Geist.h"
#include "design/widgets/GeistScreenBackground.h"
#include "protocol/coding/EnumCoding.h"

namespace tavelo {

MacContentView::MacContentView(ColorSchemeSource& schemes, MacScreenActions& actions, UserDefaults defaults,
                               QWidget* parent)
    : QMainWindow(parent), m_schemes(schemes), m_actions(actions), m_defaults(std::move(defaults)) {
    setMinimumSize(minimumWindowSize);
    resize(1100, 760);

    auto* background = new GeistScreenBackground(schemes);
    auto* backgroundLayout = new QHBoxLayout(background);
    backgroundLayout->setContentsMargins(0, 0, 0, 0);
    auto* split = new QSplitter(Qt::Horizontal);
    split->setChildrenCollapsible(false);

    m_sidebar = new QListWidget;
    m_sidebar->setAccessibleName(QStringLiteral("Tavelo"));
    m_sidebar->setMinimumWidth(180);
    m_sidebar->setMaximumWidth(260);
    m_sidebar->setFrameShape(QFrame::NoFrame);
    m_sidebar->setIconSize(QSize(16, 16));
    for (const MacSidebarSection section : allCases<MacSidebarSection>()) {
        if (!hasPage(section))
            continue;
        auto* row = new QListWidgetItem(macSymbolIcon(sidebarSystemImage(section)), sidebarTitle(section));
        row->setData(Qt::UserRole, rawValue(section));
        m_sidebar->addItem(row);
    }
    connect(m_sidebar, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        showSection(item ? enumFromRawValue<MacSidebarSection>(item->data(Qt::UserRole).toString())
                         : std::nullopt);
    });

    m_detail = new QStackedWidget;
    m_home = new HomeDashboardPage(schemes, actions);
    m_settings = new SettingsPage(schemes, actions);
    m_detail->addWidget(m_home);
    m_detail->addWidget(m_settings);
    connect(m_home, &HomeDashboardPage::sectionRequested, this,
            [this](MacSidebarSection section) { showSection(section); });

    split->addWidget(m_sidebar);
    split->addWidget(m_detail);
    split->setStretchFactor(1, 1);
    split->setSizes({210, 890});
    backgroundLayout->addWidget(split);
    setCentralWidget(background);

    m_toolbar = addToolBar(QStringLiteral("Toolbar"));
    m_toolbar->setMovable(false);
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_toolbar->setIconSize(QSize(16, 16));
    m_setupGuide = m_toolbar->addAction(QStringLiteral("Setup Guide"));
    connect(m_setupGuide, &QAction::triggered, this, &MacContentView::showOnboarding);

    connect(&schemes, &ColorSchemeSource::colorSchemeChanged, this, &MacContentView::restyleChrome);
    restyleChrome();
    connect(&actions, &MacScreenActions::accessibilityHelpRequested, this, &MacContentView::showAccessibilityHelp);
    showSection(MacSidebarSection::home);
}

void MacContentView::restyleChrome() {
    const ColorScheme scheme = m_schemes.colorScheme();
    const auto hex = [scheme](Geist::ColorToken token) { return Geist::color(token, scheme).name(QColor::HexArgb); };
    using C = Geist::ColorToken;
    const QColor text = Geist::color(C::gray1000, scheme);
    m_sidebar->setStyleSheet(
        QStringLiteral("QListWidget { background: %1; color: %2; padding: 8px; outline: 0; border-right: 1px solid %3; }"
                       "QListWidget::item { padding: 6px 8px; border-radius: 6px; }"
                       "QListWidget::item:selected { background: %4; color: %2; }")
            .arg(hex(C::background200), hex(C::gray1000), hex(C::grayAlpha400), hex(C::grayAlpha400)));
    for (int i = 0; i < m_sidebar->count(); ++i) {
        QListWidgetItem* item = m_sidebar->item(i);
        if (const auto section = enumFromRawValue<MacSidebarSection>(item->data(Qt::UserRole).toString()))
            item->setIcon(macSymbolIcon(sidebarSystemImage(*section), text));
    }
    m_toolbar->setStyleSheet(
        QStringLiteral("QToolBar { background: %1; border: none; border-bottom: 1px solid %2; spacing: 8px; padding: 4px 8px; }"
                       "QToolButton { color: %3; background: transparent; border-radius: 6px; padding: 4px 8px; }"
                       "QToolButton:hover { background: %4; }")
            .arg(hex(C::background200), hex(C::grayAlpha400), hex(C::gray1000), hex(C::gray100)));
    m_setupGuide->setIcon(macSymbolIcon(QStringLiteral("questionmark.circle"), text));
}

bool MacContentView::hasPage(MacSidebarSection section) {
    // The keypad page arrives with the keypad editor.
    return section != MacSidebarSection::gamepad;
}

void MacContentView::showSection(std::optional<MacSidebarSection> section) {
    if (section && !hasPage(*section))
        return;
    m_selectedSection = section;
    const bool settings = section == MacSidebarSection::settings;
    m_detail->setCurrentWidget(settings ? static_cast<QWidget*>(m_settings) : m_home);
    for (int i = 0; i < m_sidebar->count(); ++i) {
        QListWidgetItem* item = m_sidebar->item(i);
        const bool selected = section && item->data(Qt::UserRole).toString() == rawValue(*section);
        if (selected && m_sidebar->currentItem() != item)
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

void MacContentView::showOnboarding() {
    m_isShowingOnboarding = true;
    emit onboardingRequested();
}

void MacContentView::finishOnboarding(bool openEditor) {
    (void)m_defaults.setBool(onboardingCompletedKey, true);
    m_isShowingOnboarding = false;
    if (openEditor)
        showSection(MacSidebarSection::gamepad);
}

void MacContentView::dismissOnboarding() {
    m_isShowingOnboarding = false;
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
    QMetaObject::invokeMethod(this, &MacContentView::showOnboarding, Qt::QueuedConnection);
}

void MacContentView::showAccessibilityHelp() {
    auto* box = new QMessageBox(QMessageBox::Information, QStringLiteral("Allow Tavelo to send shortcuts"),
                                MacScreenActions::accessibilityHelpText(), QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setTextInteractionFlags(Qt::TextSelectableByMouse);
    box->open();
}

}  // namespace tavelo
