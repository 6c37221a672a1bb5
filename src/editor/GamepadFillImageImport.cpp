/*
 * Puts a chosen file's bytes into the target's image fill and reports the outcome through the
 * popover state. Reading and decoding both come before the write, so a failure returns before the
 * document is touched. The decoded picture serves only as a test; the file's original bytes are
 * what is stored.
 */
#include "editor/GamepadFillImageImport.h"

#include <QFileInfo>

#include "editor/GamepadCustomizationEditor.h"
#include "editor/GamepadFillPopoverState.h"
#include "editor/GamepadFillReads.h"
#include "editor/GamepadFillWrites.h"
#include "model/render/GamepadImageFillCache.h"
#include "platform/RegularFileReader.h"

namespace tavelo {

namespace {

// Open and read failures leave the switch to share the last line, which adds the reader's own
// error text.
QString problemText(RegularFileReader::Problem problem, const RegularFileReader::Outcome& file,
                    const QString& path) {
    switch (problem) {
        case RegularFileReader::Problem::tooLarge:
            return QStringLiteral("Choose an image under 2.5 MB.");
        case RegularFileReader::Problem::notRegularFile:
            return QStringLiteral("Could not import image: \u201C%1\u201D is not a regular file.")
                .arg(QFileInfo(path).fileName());
        case RegularFileReader::Problem::cannotOpen:
        case RegularFileReader::Problem::cannotRead:
            break;
    }
    return QStringLiteral("Could not import image: ") + file.errorText();
}

}  // namespace

void GamepadFillImageImport::importFile(const QString& path, const GamepadFillEditorTarget& target,
                                        ColorScheme scheme) {
    // Cleared first, so the importer is dismissed whether the import succeeds or fails.
    m_editor.updateViewState(
        [](GamepadEditorViewState& state) { state.isFillImageImporterPresented = false; });
    RegularFileReader::Outcome file = RegularFileReader::read(path, GamepadImageFill::maximumDataSize);
    if (file.problem) {
        m_popover.reportImportError(problemText(*file.problem, file, path));
        return;
    }
    // Bytes no image reader decodes would be stored and shown as the missing-image pattern.
    if (const Result<QImage> decoded = GamepadImageFillCache::decode(file.data); !decoded) {
        m_popover.reportImportError(QStringLiteral("Could not import image: ") + decoded.error());
        return;
    }
    // Starting from the current image fill keeps its adjustments; a target with another kind of
    // fill starts from an empty image fill.
    GamepadImageFill image = GamepadFillReads::currentImageFill(m_editor.customization(), target, scheme);
    image.data = std::move(file.data);
    image.fileName = QFileInfo(path).fileName();
    m_writes.setImageFill(image, target, scheme);
    // Comes after the write, so the fill is already an image when its tab becomes active.
    m_popover.showArrivedImage();
}

}  // namespace tavelo
