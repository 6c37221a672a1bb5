#pragma once

#include <QWidget>

namespace tavelo {

class ColorSchemeSource;
class GeistLabel;

// A title in a 180-point column and a selectable value that wraps at word boundaries when it is long,
// over a hairline; stacked rows read as a list.
class DiagnosticRow : public QWidget {
    Q_OBJECT

public:
    DiagnosticRow(ColorSchemeSource& schemes, const QString& title, const QString& value,
                  QWidget* parent = nullptr);
    void setValue(const QString& value);
    GeistLabel* valueLabel() const { return m_value; }

    static constexpr int titleWidth = 180;

private:
    GeistLabel* m_value;
};

}  // namespace tavelo
