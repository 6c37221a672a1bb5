#pragma once

#include <QStringList>
#include <QWidget>
#include <vector>

#include "design/Geist.h"

class QVBoxLayout;

namespace tavelo {

class ColorSchemeSource;
class GeistLabel;

// How an address row is drawn: its height, text style and fill.
struct AddressRowStyle {
    int height = 40;
    Geist::TypographyToken typography = Geist::TypographyToken::label14Mono;
    Geist::ColorToken fill = Geist::ColorToken::gray100;
};

// The listener addresses, one selectable row each, 8 points apart, in the server's order. Rows are kept
// and relabelled; only a change in their number adds or removes one.
class AddressRowList : public QWidget {
    Q_OBJECT

public:
    AddressRowList(ColorSchemeSource& schemes, AddressRowStyle style, QWidget* parent = nullptr);

    void setAddresses(const QStringList& addresses);
    std::vector<GeistLabel*> rows() const;

private:
    ColorSchemeSource& m_schemes;
    AddressRowStyle m_style;
    QVBoxLayout* m_layout;
};

}  // namespace tavelo
