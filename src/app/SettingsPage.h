/*
 * Declares a page that creates its widgets in the constructor and hands out pointers to the ones
 * that change. Those pointers stay the same for the page's lifetime, while the values behind them
 * follow the server.
 */
#pragma once

#include <QScrollArea>
#include <array>
#include <vector>

class QVBoxLayout;

namespace tavelo {

class AddressRowList;
class ColorSchemeSource;
class DiagnosticRow;
class FirstFitLayout;
class GeistButton;
class GeistDisclosure;
class GeistLabel;
class GeistSegmentedControl;
class InfoTile;
class MacScreenActions;
class MessageRow;

// The settings page: the keypad appearance picker, live input diagnostics and the collapsible advanced
// server controls. Built once and refreshed from the server's change signals.
class SettingsPage : public QScrollArea {
    Q_OBJECT

public:
    SettingsPage(ColorSchemeSource& schemes, MacScreenActions& actions, QWidget* parent = nullptr);

    // Reads the server again for all three changing blocks; the constructor has already done so
    // once.
    void refresh();

    bool isAdvancedExpanded() const;

    GeistSegmentedControl* appearancePicker() const { return m_appearance; }
    GeistLabel* appearanceHelp() const { return m_appearanceHelp; }
    // `index` runs from 0 to 8 in display order and is not checked.
    DiagnosticRow* diagnosticRow(int index) const { return m_rows[size_t(index)]; }
    GeistDisclosure* advancedDisclosure() const { return m_advanced; }
    QWidget* advancedContent() const;
    MessageRow* noAddressMessage() const { return m_noAddress; }
    std::vector<GeistLabel*> addressRows() const;
    // 0 is the pairing code, 1 the client and 2 the port.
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

    // Held by reference, so both must outlive the page.
    ColorSchemeSource& m_schemes;
    MacScreenActions& m_actions;

    // The widgets below belong to the page's Qt object tree, which deletes them; these pointers
    // own nothing.
    GeistSegmentedControl* m_appearance = nullptr;
    GeistLabel* m_appearanceHelp = nullptr;
    std::array<DiagnosticRow*, 9> m_rows{};
    GeistDisclosure* m_advanced = nullptr;
    MessageRow* m_noAddress = nullptr;
    AddressRowList* m_addressList = nullptr;
    std::array<InfoTile*, 3> m_tiles{};
    FirstFitLayout* m_statusRow = nullptr;
    GeistButton* m_start = nullptr;
    GeistButton* m_stop = nullptr;
};

}  // namespace tavelo
