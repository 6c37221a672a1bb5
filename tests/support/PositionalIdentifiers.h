#pragma once

#include <QString>
#include <QUuid>
#include <map>
#include <vector>

#include "model/GamepadCustomization.h"

namespace tavelo::testing {

// The same document with its custom controls renumbered by position, so two builds of one layout, each
// with fresh identifiers, can be compared.
inline GamepadCustomization withPositionalIdentifiers(GamepadCustomization document) {
    std::map<QUuid, QUuid> renamed;
    int position = 0;
    for (auto& control : document.customButtons) {
        const QUuid replacement(
            QStringLiteral("00000000-0000-0000-0000-%1").arg(++position, 12, 10, QLatin1Char('0')));
        renamed.emplace(control.id, replacement);
        control.id = replacement;
    }
    document.elements.edit([&](std::vector<KeypadElement>& elements) {
        for (auto& element : elements) {
            if (const auto found = renamed.find(element.id); found != renamed.end())
                element.id = found->second;
        }
    });
    return document;
}

}  // namespace tavelo::testing
