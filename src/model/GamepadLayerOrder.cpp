/*
 * Turns a layer order into a lookup table once, so that a sort can compare controls without
 * searching the list for each pair.
 */
#include "model/GamepadLayerOrder.h"

#include <limits>

namespace tavelo {

GamepadLayerOrderTable layerOrderTable(const std::vector<GamepadControlIdentity>& order) {
    GamepadLayerOrderTable table;
    table.reserve(qsizetype(order.size()));
    // The check is needed because QHash::insert replaces an existing value: for A, B, A it keeps A
    // at 0 instead of moving it to 2.
    for (std::size_t i = 0; i < order.size(); ++i)
        if (!table.contains(order[i]))
            table.insert(order[i], qint64(i));
    return table;
}

bool precedesInLayerOrder(const GamepadControlIdentity& a, const GamepadControlIdentity& b,
                          const GamepadLayerOrderTable& table) {
    if (!table.isEmpty()) {
        // Two unlisted controls tie at this value and fall through to the text comparison.
        constexpr qint64 unlisted = std::numeric_limits<qint64>::max();
        const qint64 pa = table.value(a, unlisted);
        const qint64 pb = table.value(b, unlisted);
        if (pa != pb)
            return pa < pb;
    }
    // The texts are ASCII, so UTF-16 order is byte order.
    return a.id() < b.id();
}

}  // namespace tavelo
