#pragma once

#include <QByteArray>
#include <QLatin1StringView>
#include <vector>

namespace tavelo::json {

// Fills the empty list under `key` in the compact JSON `text` with the compact texts of its elements, as
// if they had been written with the rest: for records whose large parts were encoded before. It takes the
// last place `"key":[]` stands at, which is the outermost object's when its keys come after every nested
// object's (a text inside a string has its quotes escaped); false when there is none. The filled text is
// written into `reuse`, whose memory serves again when nothing else holds it and it has room: a sender of
// large texts many times a second hands back the one it sent.
bool fillEmptyList(QByteArray& text, QLatin1StringView key, const std::vector<QByteArray>& elements,
                   QByteArray reuse = {});

// Puts the compact JSON object `object` in place of the empty object under `key`, taking the last place
// `"key":{}` stands at before `before` (the whole text when negative), as fillEmptyList does; the place
// filled, or -1 when there is none. Filling a record's objects from its last key to its first keeps each
// search clear of the texts already put in.
qsizetype fillEmptyObject(QByteArray& text, QLatin1StringView key, const QByteArray& object,
                          qsizetype before = -1);

}  // namespace tavelo::json
