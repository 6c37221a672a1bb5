#pragma once

#include <QImage>
#include <QWidget>
#include <optional>

#include "design/widgets/GeistSchemeLink.h"

namespace tavelo {

// The pairing QR code on a white field inside a grey border, the same in light and dark; a placeholder
// symbol when the text cannot be encoded. The code stays square and sharp at any size.
class QRCodeView : public QWidget {
    Q_OBJECT

public:
    explicit QRCodeView(ColorSchemeSource& schemes, QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const { return m_text; }
    // The rendered code, none for empty or unencodable text.
    const std::optional<QImage>& image() const { return m_image; }

    // The text as a QR image, 12 pixels per module; none when it is empty or does not fit a code.
    static std::optional<QImage> makeQRCodeImage(const QString& text);

    static constexpr int padding = 10;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    std::optional<QImage> m_image;
    GeistSchemeLink m_scheme;
};

}  // namespace tavelo
