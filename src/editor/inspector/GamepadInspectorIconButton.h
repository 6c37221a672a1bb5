#pragma once

#include <QAbstractButton>

#include "design/Geist.h"
#include "design/widgets/GeistSchemeLink.h"

namespace tavelo {

// A plain button that is only a symbol, tinted with a colour token (gray700 while disabled).
class GamepadInspectorIconButton : public QAbstractButton {
    Q_OBJECT

public:
    GamepadInspectorIconButton(ColorSchemeSource& schemes, const QString& symbol, int pointSize, QSize frame,
                               QWidget* parent = nullptr);

    QString symbol() const { return m_symbol; }
    void setSymbol(const QString& symbol);
    void setColorToken(Geist::ColorToken token);
    QColor tint() const;
    QSize sizeHint() const override { return m_frame; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_symbol;
    int m_pointSize;
    QSize m_frame;
    Geist::ColorToken m_color = Geist::ColorToken::gray1000;
    GeistSchemeLink m_scheme;
};

}  // namespace tavelo
