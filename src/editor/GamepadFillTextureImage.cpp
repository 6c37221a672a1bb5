/*
 * Gives a target an image drawn from its present colour: read the colour, encode the PNG, store it
 * through the fill writes, then update the popover.
 */
#include "editor/GamepadFillTextureImage.h"

#include "editor/GamepadCustomizationEditor.h"
#include "editor/GamepadFillPopoverState.h"
#include "editor/GamepadFillReads.h"
#include "editor/GamepadFillWrites.h"
#include "editor/GamepadGeneratedTexture.h"

namespace tavelo {

void GamepadFillTextureImage::generate(const GamepadFillEditorTarget& target, ColorScheme scheme) {
    const GamepadCustomization& document = m_editor.customization();
    const QByteArray png =
        GamepadGeneratedTexture::png(GamepadFillReads::currentColor(document, target, scheme));
    // Checked before the write, so a failed encoding leaves the document as it was.
    if (png.isEmpty()) {
        m_popover.reportImportError(QStringLiteral("Could not generate an image."));
        return;
    }
    // Starts from the current image fill so that settings other than the three assigned below
    // carry over.
    GamepadImageFill image = GamepadFillReads::currentImageFill(document, target, scheme);
    image.data = png;
    image.fileName = GamepadGeneratedTexture::fileName;
    image.contentMode = GamepadImageContentMode::fill;
    m_writes.setImageFill(image, target, scheme);
    m_popover.showArrivedImage();
}

}  // namespace tavelo
