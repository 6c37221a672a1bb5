#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <memory>
#include <vector>

#include "model/GamepadCustomization.h"
#include "server/input/BindingTables.h"

namespace tavelo {

// The keypad documents of one message to the phone, each labelled with what its buttons do, normalised and
// written once: a drag step's message carries the active document three times (the layout, and the active
// setup's main document and its orientation variant), so it is labelled and written only the first time.
// Lives for one message; every source document it is given must outlive it.
class PhoneLabelledDocuments {
public:
    struct Labelled {
        // Normalised.
        std::shared_ptr<const GamepadCustomization> document;
        // JsonCodec<GamepadCustomization>::encode(*document).
        QJsonValue written;
        // json::compactJson(written), spliced into the message and into the setups that hold the document.
        QByteArray text;
    };

    // `source` is a document from the state. A button without a label of its own shows its output
    // binding's summary, else its key binding's text. Throws json::JsonEncodingError on a number that is
    // not finite.
    Labelled labelled(const GamepadCustomization& source, const KeyBindingTable& keyBindings,
                      const OutputBindingTable& outputBindings);

private:
    struct Entry {
        const GamepadCustomization* source;
        KeyBindingTable keyBindings;
        OutputBindingTable outputBindings;
        Labelled labelled;
    };
    std::vector<Entry> m_entries;
};

}  // namespace tavelo
