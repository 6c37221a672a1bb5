#include "protocol/coding/JsonListText.h"

namespace tavelo::json {

bool fillEmptyList(QByteArray& text, QLatin1StringView key, const std::vector<QByteArray>& elements,
                   QByteArray reuse) {
    const QByteArray emptyList = '"' + QByteArray(key.data(), key.size()) + QByteArrayLiteral("\":[]");
    const qsizetype at = text.lastIndexOf(emptyList);
    if (at < 0)
        return false;
    // Written into a new text once: a list of many setups is most of the message, so joining the
    // elements first and inserting the join would copy each of them twice.
    const qsizetype insertAt = at + emptyList.size() - 1;
    qsizetype size = text.size();
    for (const QByteArray& element : elements)
        size += element.size() + 1;
    QByteArray filled = std::move(reuse);
    // Kept only while it is not far larger than the text, so a list that shrank lets its memory go.
    if (filled.capacity() > 2 * size)
        filled = QByteArray();
    filled.resize(0);
    filled.reserve(size);
    filled.append(text.constData(), insertAt);
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (i > 0)
            filled.append(',');
        filled.append(elements[i]);
    }
    filled.append(text.constData() + insertAt, text.size() - insertAt);
    text = std::move(filled);
    return true;
}

qsizetype fillEmptyObject(QByteArray& text, QLatin1StringView key, const QByteArray& object,
                          qsizetype before) {
    const QByteArray emptyObject = '"' + QByteArray(key.data(), key.size()) + QByteArrayLiteral("\":{}");
    if (before >= 0 && before < emptyObject.size())
        return -1;
    const qsizetype at = before < 0 ? text.lastIndexOf(emptyObject)
                                    : text.lastIndexOf(emptyObject, before - emptyObject.size());
    if (at < 0)
        return -1;
    text.replace(at + emptyObject.size() - 2, 2, object);
    return at;
}

}  // namespace tavelo::json
