/*
 * Bundles what the fill widgets share and supplies the default way to ask for an image file. The
 * chooser is a replaceable member, so a caller can put another function in place of the dialog.
 */
#include "editor/fills/GamepadFillEditorContext.h"

#include <QFileDialog>
#include <QStandardPaths>

namespace tavelo {

GamepadFillEditorContext::GamepadFillEditorContext(GamepadCustomizationEditor& editor,
                                                   ColorSchemeSource& schemes, GamepadImageFillCache& images)
    : editor(editor)
    , fills(editor)
    , schemes(schemes)
    , images(images)
    , chooseImageFile(defaultChooseImageFile) {}

QString GamepadFillEditorContext::editingSchemeTitle() const {
    return isDark(editingScheme()) ? QStringLiteral("Dark") : QStringLiteral("Light");
}

// Blocks until the dialog is closed. Cancelling gives a null string, which counts as empty for the
// caller's isEmpty() check.
QString GamepadFillEditorContext::defaultChooseImageFile(QWidget* parent) {
    return QFileDialog::getOpenFileName(
        parent, QStringLiteral("Choose an Image"),
        QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
        QStringLiteral("Images (*.png *.jpg *.jpeg *.gif *.bmp *.webp *.heic *.tif *.tiff)"));
}

}  // namespace tavelo
