/*
 * Decodes strict base64 by looking each character up in a table built at compile time. The length
 * and the trailing '=' fix the result's size first, then whole groups fill it and a padded last
 * group is finished apart. A character outside the alphabet ends the decoding with no value, so a
 * partly filled buffer is never returned.
 */
#include "platform/StandardBase64.h"

#include <array>
#include <cstdint>

#include "platform/WritablePages.h"

namespace tavelo {

namespace {

constexpr std::uint8_t kNotBase64 = 0xFF;

constexpr std::array<std::uint8_t, 256> sextets() {
    std::array<std::uint8_t, 256> table{};
    table.fill(kNotBase64);
    const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (std::uint8_t i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(alphabet[i])] = i;
    return table;
}

constexpr std::array<std::uint8_t, 256> kSextets = sextets();

}  // namespace

std::optional<QByteArray> decodeStandardBase64(QByteArrayView text) {
    const qsizetype size = text.size();
    if (size % 4 != 0)
        return std::nullopt;
    // Unsigned, so a byte from 0x80 up indexes the table's upper half instead of going negative.
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());
    // The two tests are independent: "AB=C" also counts one '=', and the tail below rejects it
    // because '=' has no sextet. For "TWE=", size 4 and padding 1 give 4 / 4 * 3 - 1 = 2 bytes.
    const qsizetype padding = size == 0 ? 0 : (in[size - 1] == '=') + (in[size - 2] == '=');
    QByteArray bytes(size / 4 * 3 - padding, Qt::Uninitialized);
    prepareForWriting(bytes.data(), bytes.size());
    auto* out = reinterpret_cast<unsigned char*>(bytes.data());
    // Every whole group but a padded last one: four sextets, three bytes.
    const qsizetype whole = padding > 0 ? size - 4 : size;
    for (qsizetype at = 0; at < whole; at += 4) {
        const std::uint8_t a = kSextets[in[at]], b = kSextets[in[at + 1]], c = kSextets[in[at + 2]],
                           d = kSextets[in[at + 3]];
        // A sextet is below 64: the top bits show a character outside the alphabet.
        if (((a | b | c | d) & 0xC0) != 0)
            return std::nullopt;
        const std::uint32_t group =
            std::uint32_t(a) << 18 | std::uint32_t(b) << 12 | std::uint32_t(c) << 6 | d;
        *out++ = static_cast<unsigned char>(group >> 16);
        *out++ = static_cast<unsigned char>(group >> 8);
        *out++ = static_cast<unsigned char>(group);
    }
    if (padding > 0) {
        const std::uint8_t a = kSextets[in[size - 4]], b = kSextets[in[size - 3]];
        const std::uint8_t c = padding == 1 ? kSextets[in[size - 2]] : 0;
        if (((a | b | c) & 0xC0) != 0)
            return std::nullopt;
        // "TWE=" gives the sextets 19, 22 and 4, so 0x4D6100, whose top two bytes are "Ma".
        const std::uint32_t group = std::uint32_t(a) << 18 | std::uint32_t(b) << 12 | std::uint32_t(c) << 6;
        *out++ = static_cast<unsigned char>(group >> 16);
        if (padding == 1)
            *out++ = static_cast<unsigned char>(group >> 8);
    }
    return bytes;
}

}  // namespace tavelo
