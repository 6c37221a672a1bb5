#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <functional>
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

    // The text is read from `source` while the view is shown: when it appears, at refreshText, and again
    // every refreshInterval, so a time stamp in it stays current while the code is on screen.
    void setTextSource(std::function<QString()> source);
    // Reads the source again now, when the view is shown (a hidden view renders no code nobody sees).
    void refreshText();
    const QTimer& refreshTimer() const { return m_refresh; }
    static constexpr std::chrono::milliseconds refreshInterval{1000};
    // The rendered code, none for empty or unencodable text.
    const std::optional<QImage>& image() const { return m_image; }

    // The text as a QR image, 12 pixels per module; none when it is empty or does not fit a code.
    static std::optional<QImage> makeQRCodeImage(const QString& text);

    static constexpr int padding = 10;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    std::function<QString()> m_source;
    QTimer m_refresh;
    QString m_text;
    std::optional<QImage> m_image;
    GeistSchemeLink m_scheme;
};

}  // namespace tavelo
