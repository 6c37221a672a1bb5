#pragma once

#include <QWidget>

namespace tavelo {

class ColorSchemeSource;
class GeistLabel;

// A panel's title over a subtitle that wraps onto as many lines as it needs.
class SectionHeader : public QWidget {
    Q_OBJECT

public:
    SectionHeader(ColorSchemeSource& schemes, const QString& title, const QString& subtitle,
                  QWidget* parent = nullptr);
};

}  // namespace tavelo
