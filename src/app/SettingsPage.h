#pragma once

#include <QScrollArea>
#include <array>
#include <vector>

class QVBoxLayout;

namespace tavelo {

class ColorSchemeSource;
class DiagnosticRow;
class FirstFitLayout;
class GeistButton;
class GeistLabel;
class InfoTile;
class MacScreenActions;
class MessageRow;

// The settings page: the keypad appearance picker, live input diagnostics and the collapsible advanced
// server controls. Built once and refreshed from the server's change signals.
class SettingsPage : public QScrollArea {
    Q_OBJECT

public:
    SettingsPage(ColorSchemeSource& schemes, MacScreenActions& actions, QWidget* parent = nullptr);

    void refresh();

    bool isAdvancedExpanded() const { return m_advancedExpanded; }
    void setAdvancedExpanded(bool expanded);

    GeistButton* appearanceSegment(int index) const { return m_segments[size_t(index)]; }
    GeistLabel* appearanceHelp() const { return m_appearanceHelp; }
    DiagnosticRow* diagnosticRow(int index) const { return m_rows[size_t(index)]; }
    GeistButton* advancedToggle() const { return m_advancedToggle; }
    QWidget* advancedContent() const { return m_advancedContent; }
    MessageRow* noAddressMessage() const { return m_noAddress; }
    std::vector<GeistLabel*> addressRows() const;
    InfoTile* tile(int index) const { return m_tiles[size_t(index)]; }
    GeistButton* startButton() const { return m_start; }
    GeistButton* stopButton() const { return m_stop; }
    FirstFitLayout* statusRowLayout() const { return m_statusRow; }

private:
    QWidget* buildHeader();
    QWidget* buildAppearance();
    QWidget* buildDiagnostics();
    QWidget* buildAdvanced();
    void refreshAppearance();
    void refreshDiagnostics();
    void refreshAdvanced();
    void chooseAppearance(int index);

    ColorSchemeSource& m_schemes;
    MacScreenActions& m_actions;
    bool m_advancedExpanded = false;

    std::array<GeistButton*, 3> m_segments{};
    GeistLabel* m_appearanceHelp = nullptr;
    std::array<DiagnosticRow*, 7> m_rows{};
    GeistButton* m_advancedToggle = nullptr;
    QWidget* m_advancedContent = nullptr;
    MessageRow* m_noAddress = nullptr;
    QWidget* m_addressList = nullptr;
    QVBoxLayout* m_addressLayout = nullptr;
    std::array<InfoTile*, 3> m_tiles{};
    FirstFitLayout* m_statusRow = nullptr;
    GeistButton* m_start = nullptr;
    GeistButton* m_stop = nullptr;
};

}  // namespace tavelo
