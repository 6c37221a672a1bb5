#pragma once

#include <QStringList>
#include <QWidget>

namespace tavelo {

class ColorSchemeSource;
class GeistLabel;
class GeistMenuPicker;

// A row label, a flexible space and a pull-down choice. `activated` reports the user's choice; the
// selection shown is the owner's to set.
class GamepadOutputPickerRow : public QWidget {
    Q_OBJECT

public:
    GamepadOutputPickerRow(ColorSchemeSource& schemes, const QString& rowLabel, const QString& pickerTitle,
                           const QStringList& options, QWidget* parent = nullptr);

    void setSelectedIndex(int index);
    int selectedIndex() const;
    GeistMenuPicker* picker() const { return m_picker; }
    GeistLabel* rowLabel() const { return m_label; }

signals:
    void activated(int index);

private:
    GeistLabel* m_label;
    GeistMenuPicker* m_picker;
};

}  // namespace tavelo
