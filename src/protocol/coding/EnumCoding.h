#pragma once

#include <QString>
#include <QStringView>
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <type_traits>

namespace tavelo {

// One case of an enumeration and the raw text that stands for it in JSON and stored records.
template <class E>
struct EnumCase {
    E value;
    std::string_view raw;  // ASCII
};

// Specialise with `static constexpr std::array<EnumCase<E>, N> cases` listing every case in declaration
// order. Enumerations are declared with the values 0 .. N-1 in that same order, so the position of a case
// is its underlying value.
template <class E>
struct EnumTraits;

template <class E>
concept CodedEnum = std::is_enum_v<E> && requires {
    EnumTraits<E>::cases;
};

template <CodedEnum E>
constexpr std::size_t enumCaseCount() {
    return EnumTraits<E>::cases.size();
}

template <CodedEnum E>
constexpr std::size_t enumPosition(E value) {
    return static_cast<std::size_t>(value);
}

template <CodedEnum E>
constexpr std::array<E, enumCaseCount<E>()> allCases() {
    std::array<E, enumCaseCount<E>()> result{};
    for (std::size_t i = 0; i < result.size(); ++i)
        result[i] = EnumTraits<E>::cases[i].value;
    return result;
}

template <CodedEnum E>
constexpr std::string_view rawValueView(E value) {
    const auto position = enumPosition(value);
    return position < enumCaseCount<E>() ? EnumTraits<E>::cases[position].raw : std::string_view{};
}

template <CodedEnum E>
QString rawValue(E value) {
    const auto raw = rawValueView(value);
    return QString::fromLatin1(raw.data(), qsizetype(raw.size()));
}

// Exact, case-sensitive match; any other text names no case.
template <CodedEnum E>
std::optional<E> enumFromRawValue(QStringView text) {
    for (const auto& entry : EnumTraits<E>::cases) {
        if (text.size() != qsizetype(entry.raw.size()))
            continue;
        if (QLatin1StringView(entry.raw.data(), qsizetype(entry.raw.size())) == text)
            return entry.value;
    }
    return std::nullopt;
}

// Checks at compile time that a table lists its cases in declaration order.
template <CodedEnum E>
constexpr bool enumTableIsInOrder() {
    for (std::size_t i = 0; i < enumCaseCount<E>(); ++i) {
        if (static_cast<std::size_t>(EnumTraits<E>::cases[i].value) != i)
            return false;
    }
    return true;
}

}  // namespace tavelo
