/*
 * Builds the labelled copy of a layout and keeps each result with the inputs that made it. A later
 * request with an equal layout and equal tables gets the kept result, sharing its document,
 * instead of a second labelling and encoding.
 */
#include "server/PhoneLabelledDocuments.h"

#include "model/GamepadCustomizationNormalizedCoding.h"

namespace tavelo {

namespace {

GamepadCustomization labelledForPhone(const GamepadCustomization& layout, const KeyBindingTable& keyBindings,
                                      const OutputBindingTable& outputBindings) {
    GamepadCustomization copy = layout;
    for (const GameButton button : allCases<GameButton>()) {
        const auto own = copy.labelOverrides.find(button);
        // A label of spaces alone counts as none and is replaced like a missing one.
        if (own != copy.labelOverrides.end() && !own->second.trimmed().isEmpty())
            continue;
        const auto output = outputBindings.find(button);
        // An empty output binding doesn't end the search: the button still gets its key binding's
        // text, if it has one.
        if (output != outputBindings.end() && !isEmptyOutputBinding(output->second)) {
            copy.setLabelOverride(output->second.summaryText(), button);
            continue;
        }
        const auto key = keyBindings.find(button);
        if (key != keyBindings.end())
            copy.setLabelOverride(key->second.displayText(), button);
    }
    return copy.normalized();
}

}  // namespace

PhoneLabelledDocuments::Labelled PhoneLabelledDocuments::labelled(const GamepadCustomization& source,
                                                                  const KeyBindingTable& keyBindings,
                                                                  const OutputBindingTable& outputBindings) {
    // The same address settles the layout without comparing contents. The tables must match too,
    // since one layout under other bindings gets other labels.
    for (const Entry& entry : m_entries) {
        // Comparing a document costs far less than labelling, normalising and writing it.
        if ((entry.source == &source || *entry.source == source) && entry.keyBindings == keyBindings &&
            entry.outputBindings == outputBindings)
            return entry.labelled;
    }
    auto document =
        std::make_shared<const GamepadCustomization>(labelledForPhone(source, keyBindings, outputBindings));
    // Encoding comes before the entry is added, so a throw leaves no half-made entry behind.
    QJsonValue written = json::encodeNormalizedGamepadCustomization(*document);
    QByteArray text = json::compactJson(written);
    m_entries.push_back(
        {&source, keyBindings, outputBindings, {std::move(document), std::move(written), std::move(text)}});
    return m_entries.back().labelled;
}

}  // namespace tavelo
