#include "model/KeypadElementList.h"

namespace tavelo {

void KeypadElementList::push_back(KeypadElement element) {
    edit([&element](Elements& elements) { elements.push_back(std::move(element)); });
}

void KeypadElementList::replace(size_type index, KeypadElement element) {
    edit([&](Elements& elements) { elements.at(index) = std::move(element); });
}

}  // namespace tavelo
