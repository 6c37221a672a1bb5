#pragma once

#include <QWidget>
#include <optional>

#include "design/widgets/GeistSchemeLink.h"
#include "editor/fills/GamepadColorValueField.h"
#include "model/GamepadFillStyle.h"

class QLineEdit;
class QStackedWidget;

namespace tavelo {

class GamepadFillSwatch;
class GamepadImageFillCache;
class GeistLabel;

// The compact colour control of the inspector rows: a swatch that opens the row's popover, the six-digit
// hex code (or the fill's name when it is not a plain colour), a divider, the opacity in whole percent and
// "%", in a rounded grey box that shows a blue border while the popover is open.
class GamepadColorFieldsRow : public QWidget {
    Q_OBJECT

public:
    GamepadColorFieldsRow(ColorSchemeSource& schemes, GamepadImageFillCache& images,
                          const QString& swatchAccessibleName, GamepadTextBinding hexText,
                          GamepadTextBinding opacityText, QWidget* parent = nullptr);

    // `fill` absent shows a solid swatch of `color`.
    void show(const std::optional<GamepadFillStyle>& fill, const GamepadRGBAColor& color, bool popoverShown);

    GamepadFillSwatch* swatchButton() const { return m_swatch; }
    QLineEdit* hexEdit() const { return m_hex; }
    QLineEdit* opacityEdit() const { return m_opacity; }
    // The fill's name in place of the hex field; empty while the hex field shows.
    QString fillName() const;
    bool showsPopoverLook() const { return m_popoverShown; }

signals:
    void swatchClicked();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void restyle();

    GamepadTextBinding m_hexText;
    GamepadTextBinding m_opacityText;
    GamepadFillSwatch* m_swatch;
    QStackedWidget* m_hexOrName;
    QLineEdit* m_hex;
    GeistLabel* m_name;
    QLineEdit* m_opacity;
    bool m_popoverShown = false;
    GeistSchemeLink m_scheme;
};

}  // namespace tavelo
