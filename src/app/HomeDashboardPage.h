#pragma once

#include <QScrollArea>
#include <QUuid>
#include <array>
#include <tuple>
#include <vector>

#include "app/HomeLayoutMetrics.h"
#include "app/HomeStatusRules.h"
#include "app/MacSidebarSection.h"

class QBoxLayout;
class QMenu;

namespace tavelo {

class ColorSchemeSource;
class FirstFitLayout;
class GeistButton;
class GeistLabel;
class GeistTextLine;
class GeistPill;
class GeistSurface;
class GeistSymbol;
class MacKeypadMiniPreview;
class MacScreenActions;
class MacStatusPill;
class QRCodeView;

// The home dashboard: one card with the status header, the setup column and the status column, side by
// side when wide enough, else the status column first. Built once; every change the server announces
// refreshes the texts in place.
class HomeDashboardPage : public QScrollArea {
    Q_OBJECT

public:
    HomeDashboardPage(ColorSchemeSource& schemes, MacScreenActions& actions, QWidget* parent = nullptr);

    // Reads every published value the page shows.
    void refresh();
    const HomeLayoutMetrics& metrics() const { return m_metrics; }
    HomeLowerCard lowerCard() const { return m_lowerCard; }

    // For tests and accessibility tools: the visible pieces by role.
    MacStatusPill* statusPill() const { return m_statusPill; }
    GeistLabel* setupName() const { return m_setupName; }
    GeistLabel* setupSummaryLine() const { return m_summary; }
    GeistPill* defaultPill() const { return m_defaultPill; }
    GeistButton* makeDefaultButton() const { return m_makeDefault; }
    GeistButton* editKeypadButton() const { return m_editKeypad; }
    QMenu* profileMenu() const { return m_profileMenu; }
    GeistLabel* readinessTitle() const { return m_readinessTitle; }
    GeistPill* readinessBadge() const { return m_badge; }
    GeistLabel* readinessMessage() const { return m_readinessMessage; }
    GeistLabel* checklistDetail(int row) const { return m_rows[size_t(row)].detail; }
    // The iPhone and appearance chips' values (0 and 1); the last event has a line of its own.
    GeistLabel* chipValue(int chip) const { return m_chips[size_t(chip)].value; }
    GeistTextLine* eventLine() const { return m_eventLine; }
    GeistLabel* pairingWaiting() const { return m_pairingWaiting; }
    GeistLabel* connectionCode() const { return m_connectionCode; }
    GeistButton* quickActionButton(int index) const;
    QRCodeView* qrCode() const { return m_qr; }
    MacKeypadMiniPreview* preview() const { return m_preview; }
    QWidget* card() const { return m_card; }

signals:
    void sectionRequested(tavelo::MacSidebarSection section);
    // How to grant input access: still missing after Enable, or asked for with Help.
    void accessibilityHelpRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct ChecklistRow {
        GeistSymbol* symbol = nullptr;
        GeistLabel* title = nullptr;
        GeistLabel* detail = nullptr;
    };
    struct Chip {
        GeistSymbol* symbol = nullptr;
        GeistLabel* value = nullptr;
    };
    struct QuickActionPair {
        QWidget* widget = nullptr;
        GeistButton* first = nullptr;
        GeistButton* second = nullptr;
    };

    QWidget* buildHeader();
    QWidget* buildSetupColumn();
    QWidget* buildStatusColumn();
    QuickActionPair buildQuickActions();
    QWidget* buildChip(Chip& chip, const QString& title, QWidget* value);
    void connectServer();
    void relayout();
    void arrange();
    void setupChanged();
    void refreshSetup();
    void refreshStatus();
    void refreshChips();
    void refreshQuickActions(QuickActionPair& pair, const HomeQuickActions& actions);
    void runQuickAction(bool first);
    HomeServerFlags flags() const;

    ColorSchemeSource& m_schemes;
    MacScreenActions& m_actions;
    HomeLayoutMetrics m_metrics;
    HomeLowerCard m_lowerCard = HomeLowerCard::quickActions;
    HomeQuickActions m_currentActions;

    QWidget* m_page = nullptr;
    QBoxLayout* m_pageLayout = nullptr;
    GeistSurface* m_card = nullptr;
    QBoxLayout* m_columnsLayout = nullptr;
    QWidget* m_setupColumn = nullptr;
    QWidget* m_statusColumn = nullptr;
    QWidget* m_statusHolder = nullptr;
    bool m_wideArrangement = true;

    MacStatusPill* m_statusPill = nullptr;
    GeistLabel* m_setupName = nullptr;
    GeistLabel* m_summary = nullptr;
    GeistPill* m_defaultPill = nullptr;
    GeistSurface* m_previewFrame = nullptr;
    MacKeypadMiniPreview* m_preview = nullptr;
    GeistButton* m_makeDefault = nullptr;
    GeistButton* m_editKeypad = nullptr;
    QMenu* m_profileMenu = nullptr;
    // The setups the menu lists, each with its symbol: the menu is rebuilt only when these change.
    std::vector<std::tuple<QUuid, QString, QString>> m_profileMenuEntries;
    // The setup changed while the window showed another page.
    bool m_setupStale = false;
    std::array<Chip, 3> m_chips;
    GeistTextLine* m_eventLine = nullptr;

    GeistLabel* m_readinessTitle = nullptr;
    GeistPill* m_badge = nullptr;
    GeistLabel* m_readinessMessage = nullptr;
    std::array<ChecklistRow, 3> m_rows;
    GeistSurface* m_pairingCard = nullptr;
    GeistLabel* m_pairingWaiting = nullptr;
    GeistLabel* m_pairingCardCode = nullptr;
    QWidget* m_connectionCard = nullptr;
    FirstFitLayout* m_connectionLayout = nullptr;
    QRCodeView* m_qr = nullptr;
    GeistLabel* m_connectionCode = nullptr;
    QuickActionPair m_connectionActions;
    QuickActionPair m_compactActions;
};

}  // namespace tavelo
