#pragma once

#include <QAbstractButton>

#include "design/Geist.h"
#include "design/widgets/GeistSchemeLink.h"

namespace tavelo {

class GeistFocusRing;

// A borderless button showing one symbol of our set in a colour token, centred in its fixed frame; a
// filled rounded background marks it selected. Disabled, it takes the disabled colour token.
class GamepadFillSymbolButton : public QAbstractButton {
    Q_OBJECT

public:
    GamepadFillSymbolButton(ColorSchemeSource& schemes, const QString& symbol, QSize frame, int symbolSize,
                            QWidget* parent = nullptr);

    void setSymbol(const QString& symbol);
    QString symbol() const { return m_symbol; }
    // A rounded background in `token` behind the symbol (the active tab); none without one.
    void setBackgroundToken(std::optional<Geist::ColorToken> token);
    Geist::ColorToken currentColorToken() const { return isEnabled() ? m_enabledColor : m_disabledColor; }

    QSize sizeHint() const override { return m_frame; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_symbol;
    QSize m_frame;
    int m_symbolSize;
    Geist::ColorToken m_enabledColor = Geist::ColorToken::gray1000;
    Geist::ColorToken m_disabledColor = Geist::ColorToken::gray700;
    std::optional<Geist::ColorToken> m_background;
    GeistSchemeLink m_scheme;
    GeistFocusRing* m_focusRing;
};

}  // namespace tavelo
