#pragma once

#include <QMimeData>
#include <QUuid>
#include <vector>

namespace tavelo {

// The data of a drag of setups inside the editor: the dragged setups' ids under the setup-selection content
// type. Nothing is offered to other applications (no format is listed), so only this process reads it;
// a drop recognises it by its class, never by reading the bytes.
class GamepadProfileSelectionMimeData : public QMimeData {
    Q_OBJECT

public:
    explicit GamepadProfileSelectionMimeData(std::vector<QUuid> ids);

    const std::vector<QUuid>& profileIDs() const { return m_ids; }
    // The upper-case UUID texts joined by line feeds.
    QByteArray payload() const;

    static bool isProfileSelection(const QMimeData* data);

    QStringList formats() const override { return {}; }
    bool hasFormat(const QString& mimeType) const override;

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

private:
    std::vector<QUuid> m_ids;
};

}  // namespace tavelo
