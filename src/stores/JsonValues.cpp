/*
 * Checks whether a parsed JSON document still holds the values of the text beside it. Both sides
 * become a flat, sorted list of scalars: the raw bytes are scanned directly, and the document is
 * written out compactly and scanned the same way. Strings are decoded and numbers brought to one
 * notation first, so that escapes or zeros written differently do not count as a difference.
 * Object keys are in the list as strings, but nesting and the pairing of key and value play no
 * part.
 */
#include "JsonValues.h"

#include <QString>

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

namespace {

void AppendUtf8(std::string& out, char32_t point) {
    const QString text = QString::fromUcs4(&point, 1);
    out += text.toStdString();
}

unsigned Hex4(std::string_view text, size_t at) {
    unsigned unit = 0;
    for (size_t i = at; i < at + 4 && i < text.size(); ++i) {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
        unit = unit * 16 + static_cast<unsigned>(std::isdigit(static_cast<unsigned char>(c))
                                                     ? c - '0'
                                                     : c - 'a' + 10);
    }
    return unit;
}

// Decodes a \u escape at at (just after "\u"); returns where decoding goes on.
size_t DecodeUnit(std::string_view text, size_t at, std::string& out) {
    const unsigned unit = Hex4(text, at);
    at += 4;
    const bool high = unit >= 0xD800 && unit < 0xDC00;
    if (high && text.substr(at, 2) == "\\u") {
        const unsigned low = Hex4(text, at + 2);
        if (low >= 0xDC00 && low < 0xE000) {
            AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
            return at + 6;
        }
    }
    if (unit >= 0xD800 && unit < 0xE000) {
        // A lone half: a byte no UTF-8 text holds, then the unit.
        out += '\xFF' + std::to_string(unit);
        // Only the first escape is consumed, so one after an unpaired high half is decoded on its
        // own.
        return at;
    }
    AppendUtf8(out, unit);
    return at;
}

// Decodes the string that starts after the quote at at; returns the index after its closing quote.
size_t DecodeString(std::string_view text, size_t at, std::string& out) {
    static const std::string_view ESCAPES = "b\bf\fn\nr\rt\t";
    while (at < text.size() && text[at] != '"') {
        if (text[at] != '\\' || at + 1 >= text.size()) {
            out += text[at++];
            continue;
        }
        const char escape = text[at + 1];
        at += 2;
        if (escape == 'u') {
            at = DecodeUnit(text, at, out);
            continue;
        }
        // Letters sit at even places, each followed by its character: 'n' is at 4, the newline at
        // 5. The parity test keeps a raw control character from matching as a letter; a quote,
        // slash or backslash stands for itself.
        const size_t plain = ESCAPES.find(escape);
        out += plain != std::string_view::npos && plain % 2 == 0 ? ESCAPES[plain + 1] : escape;
    }
    return at + 1;
}

long long ExponentOf(std::string_view text) {
    const bool negative = !text.empty() && text[0] == '-';
    long long value = 0;
    // A '+' or '-' is passed over here, and the cap keeps a long run of digits from overflowing.
    for (const char c : text)
        if (std::isdigit(static_cast<unsigned char>(c)))
            value = std::min(value * 10 + (c - '0'), 1000000000000LL);
    return negative ? -value : value;
}

// A number as its significant digits and exponent: "1.50e3" and "1500" are "15e2".
std::string NormalNumber(std::string_view token) {
    const bool negative = !token.empty() && token[0] == '-';
    std::string digits;
    long long exponent = 0;
    bool fraction = false;
    size_t at = negative ? 1 : 0;
    for (; at < token.size() && token[at] != 'e' && token[at] != 'E'; ++at) {
        if (token[at] == '.') {
            fraction = true;
            continue;
        }
        digits += token[at];
        exponent -= fraction ? 1 : 0;
    }
    if (at < token.size())
        exponent += ExponentOf(token.substr(at + 1));
    // For "0.0250" the digits are "00250" with exponent -4; the zeros in front go without changing
    // it, the one at the end raises it to -3, giving "25e-3".
    digits.erase(0, digits.find_first_not_of('0'));
    while (!digits.empty() && digits.back() == '0') {
        digits.pop_back();
        ++exponent;
    }
    if (digits.empty())
        return negative ? "-0" : "0";
    return (negative ? "-" : "") + digits + "e" + std::to_string(exponent);
}

// The strings, numbers and literals of a JSON text, decoded and sorted: the
// same for two texts that hold the same values, in whatever order or notation.
std::vector<std::string> JsonScalars(const QByteArray& json) {
    const std::string_view text(json.constData(), static_cast<size_t>(json.size()));
    std::vector<std::string> scalars;
    size_t at = 0;
    while (at < text.size()) {
        const char c = text[at];
        if (c == '"') {
            std::string value = "s";
            at = DecodeString(text, at + 1, value);
            scalars.push_back(std::move(value));
        } else if (c == '-' || std::isdigit(static_cast<unsigned char>(c)) ||
                   std::isalpha(static_cast<unsigned char>(c))) {
            const size_t end = text.find_first_of(",]} \t\r\n", at);
            const std::string_view token = text.substr(at, end - at);
            // The first letter keeps kinds apart: the string "true" is "strue", the literal
            // "ltrue".
            scalars.push_back(std::isalpha(static_cast<unsigned char>(c))
                                  ? "l" + std::string(token)
                                  : "n" + NormalNumber(token));
            at = end;
        } else {
            ++at;
        }
    }
    std::sort(scalars.begin(), scalars.end());
    return scalars;
}

} // namespace

bool QtKeepsEveryValue(const QByteArray& json, const QJsonDocument& document) {
    // A 20-digit integer that Qt rounds to a double comes back with other digits, and a repeated
    // key comes back once, so both give false.
    return JsonScalars(json) == JsonScalars(document.toJson(QJsonDocument::Compact));
}
