#include "model/KeypadElementList.h"

namespace tavelo {

KeypadElementList::KeypadElementList(Elements elements) {
    if (!elements.empty())
        m_elements = std::make_shared<Elements>(std::move(elements));
}

const KeypadElementList::Elements& KeypadElementList::vector() const {
    static const Elements none;
    return m_elements ? *m_elements : none;
}

void KeypadElementList::push_back(KeypadElement element) {
    edit([&element](Elements& elements) { elements.push_back(std::move(element)); });
}

void KeypadElementList::replace(size_type index, KeypadElement element) {
    edit([&](Elements& elements) { elements.at(index) = std::move(element); });
}

KeypadElementList::Elements KeypadElementList::take() {
    // A holder in another thread only ever adds to the count through a copy of its own, so a count of one
    // means no one else can see the elements.
    const std::shared_ptr<Elements> held = std::exchange(m_elements, nullptr);
    if (!held)
        return {};
    if (held.use_count() == 1)
        return std::move(*held);
    return *held;
}

}  // namespace tavelo
