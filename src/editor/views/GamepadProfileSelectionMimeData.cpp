/*
 * Carries profile ids as mime data whose bytes are made only on request: `retrieveData` builds the
 * payload for the one type `hasFormat` accepts and gives an invalid variant for another.
 */
#include "editor/views/GamepadProfileSelectionMimeData.h"

#include "editor/GamepadCustomizationEditor.h"

namespace tavelo {

GamepadProfileSelectionMimeData::GamepadProfileSelectionMimeData(std::vector<QUuid> ids)
    : m_ids(std::move(ids)) {}

QByteArray GamepadProfileSelectionMimeData::payload() const {
    return GamepadEditorSetups::profileDragPayload(m_ids);
}

bool GamepadProfileSelectionMimeData::isProfileSelection(const QMimeData* data) {
    // Null data casts to null too, so the answer is then false.
    return qobject_cast<const GamepadProfileSelectionMimeData*>(data) != nullptr;
}

bool GamepadProfileSelectionMimeData::hasFormat(const QString& mimeType) const {
    return mimeType == GamepadEditorSetups::profileSelectionContentType;
}

QVariant GamepadProfileSelectionMimeData::retrieveData(const QString& mimeType, QMetaType) const {
    return hasFormat(mimeType) ? QVariant(payload()) : QVariant();
}

}  // namespace tavelo
