#pragma once

#include <QImage>
#include <QWidget>

#include "design/widgets/GeistSchemeLink.h"
#include "model/render/GamepadFillPainter.h"
#include "model/render/GamepadImageFillCache.h"

namespace tavelo {

class GamepadCustomizationEditor;
class GamepadEditorDeviceFrameView;

// What the editor frame shows in its canvas slot until the layout designer's canvas column takes it: the
// edited keypad, read only, fitted to the room and covered by its device frame. The keypad picture is
// drawn once per change of the keypad, the room or the scheme.
class GamepadEditorCanvasPlaceholder : public QWidget {
    Q_OBJECT

public:
    GamepadEditorCanvasPlaceholder(GamepadCustomizationEditor& editor, ColorSchemeSource& schemes,
                                   QWidget* parent = nullptr);

    GamepadEditorDeviceFrameView* deviceFrameView() const { return m_frameView; }
    // Displayed points per canvas point at the present size.
    qreal displayScale() const;
    int pictureDrawCount() const { return m_pictureDrawCount; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    QRectF screenRect() const;

    GamepadCustomizationEditor& m_editor;
    GamepadEditorDeviceFrameView* m_frameView;
    GamepadImageFillCache m_images;
    GamepadFillPainter m_fills{m_images};
    QImage m_picture;
    int m_pictureDrawCount = 0;
    GeistSchemeLink m_scheme;
};

}  // namespace tavelo
