#include <algorithm>

#include "model/GamepadCustomization.h"

// The current layer order of a keypad document and the editor's four layer moves. A move stores its new
// order in the design metadata, which normalisation drops again when only the default order is left.
namespace tavelo {

namespace {

void storeLayerOrder(GamepadCustomization& document, std::vector<GamepadControlIdentity> order) {
    GamepadDesignMetadata metadata =
        document.designMetadata.value_or(GamepadDesignMetadata::defaultMetadata());
    metadata.layerOrder = std::move(order);
    document.designMetadata = metadata.normalized(document.allControlIdentities());
}

// Swaps the identity with its neighbour `step` places away; nothing when it is missing or at that end.
void swapWithNeighbour(GamepadCustomization& document, const GamepadControlIdentity& identity, int step) {
    std::vector<GamepadControlIdentity> order = document.currentLayerOrder();
    const auto found = std::find(order.begin(), order.end(), identity);
    if (found == order.end())
        return;
    const auto index = std::distance(order.begin(), found);
    const auto neighbour = index + step;
    if (neighbour < 0 || neighbour >= std::ssize(order))
        return;
    std::swap(order[std::size_t(index)], order[std::size_t(neighbour)]);
    storeLayerOrder(document, std::move(order));
}

void moveToEnd(GamepadCustomization& document, const GamepadControlIdentity& identity, bool toFront) {
    std::vector<GamepadControlIdentity> order = document.currentLayerOrder();
    std::erase(order, identity);
    if (!containsControlIdentity(identity, document.allControlIdentities()))
        return;
    if (toFront)
        order.push_back(identity);
    else
        order.insert(order.begin(), identity);
    storeLayerOrder(document, std::move(order));
}

}  // namespace

std::vector<GamepadControlIdentity> GamepadCustomization::currentLayerOrder() const {
    std::vector<GamepadControlIdentity> identities = allControlIdentities();
    if (designMetadata) {
        if (auto metadata = designMetadata->normalized(identities))
            return std::move(metadata->layerOrder);
    }
    return identities;
}

void GamepadCustomization::bringLayerForward(const GamepadControlIdentity& identity) {
    swapWithNeighbour(*this, identity, 1);
}

void GamepadCustomization::sendLayerBackward(const GamepadControlIdentity& identity) {
    swapWithNeighbour(*this, identity, -1);
}

void GamepadCustomization::bringLayerToFront(const GamepadControlIdentity& identity) {
    moveToEnd(*this, identity, true);
}

void GamepadCustomization::sendLayerToBack(const GamepadControlIdentity& identity) {
    moveToEnd(*this, identity, false);
}

}  // namespace tavelo
