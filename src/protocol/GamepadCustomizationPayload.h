#pragma once

#include <QJsonValue>
#include <memory>

#include "protocol/coding/JsonCoding.h"

namespace tavelo {

// The keypad document, defined by the keypad model, a layer above this one.
struct GamepadCustomization;

// The keypad document a message carries. This layer cannot see the document's type, so the message holds
// it through this handle: the keypad model makes it and lends it the document's own JSON writer and
// equality, so the document has one JSON coding wherever it travels. Immutable; copies share the document.
class GamepadCustomizationPayload {
public:
    struct Operations {
        QJsonValue (*encode)(const GamepadCustomization& document);
        bool (*equal)(const GamepadCustomization& a, const GamepadCustomization& b);
    };

    // `operations` must outlive every copy (the model passes a static table).
    GamepadCustomizationPayload(std::shared_ptr<const GamepadCustomization> document,
                                const Operations& operations)
        : m_document(std::move(document)), m_operations(&operations) {}

    const GamepadCustomization& document() const { return *m_document; }
    // Fails like the document's writer: on a number that is not finite.
    QJsonValue encode() const { return m_operations->encode(*m_document); }

    friend bool operator==(const GamepadCustomizationPayload& a, const GamepadCustomizationPayload& b) {
        return a.m_document == b.m_document || a.m_operations->equal(*a.m_document, *b.m_document);
    }

private:
    std::shared_ptr<const GamepadCustomization> m_document;
    const Operations* m_operations;
};

// How a message decoder reads a keypad document into a payload; the keypad model supplies it. A decoder
// given none rejects every message that carries a document, so nothing reaches a caller unread.
// `checkProfile` reads one setup of "gamepadProfiles", documents included, with the setup's own decoder
// (the setups layer supplies it) and throws its JsonDecodingError, so a setup it rejects fails the whole
// message; without it only the kinds of a setup's keys are checked.
struct GamepadCustomizationCoding {
    GamepadCustomizationPayload (*decode)(const QJsonValue& value, const json::JsonPath& path) = nullptr;
    void (*checkProfile)(const QJsonValue& value, const json::JsonPath& path) = nullptr;
};

}  // namespace tavelo

template <>
struct tavelo::json::JsonCodec<tavelo::GamepadCustomizationPayload> {
    static QJsonValue encode(const GamepadCustomizationPayload& payload) { return payload.encode(); }
};
