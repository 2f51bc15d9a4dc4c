#include "AddressText.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace {

constexpr size_t MAX_SCHEME = 32;

bool IsSchemeChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
}

// Addresses end at a space, a control or non-ASCII byte (as in Firefox's
// binary serializations), or a quote (as in its JSON ones).
bool IsUrlChar(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte > 0x20 && byte < 0x7F && c != '"' && c != '<' && c != '>' && c != '\\';
}

std::string_view WithoutClosingMark(std::string_view url) {
    while (!url.empty() &&
           std::string_view(".,;:!?)]}'").find(url.back()) != std::string_view::npos)
        url.remove_suffix(1);
    return url;
}

// The addresses a "://" at at may be part of.
std::vector<std::string_view> AddressesAt(std::string_view text, size_t at) {
    size_t end = at + 3;
    while (end < text.size() && IsUrlChar(text[end]))
        ++end;
    std::vector<std::string_view> addresses;
    for (size_t start = at; start > 0 && at - start < MAX_SCHEME && IsSchemeChar(text[start - 1]);
         --start)
        if (std::isalpha(static_cast<unsigned char>(text[start - 1]))) {
            addresses.push_back(text.substr(start - 1, end - start + 1));
            addresses.push_back(WithoutClosingMark(addresses.back()));
        }
    return addresses;
}

} // namespace

bool TextNamesAddress(std::string_view text, const CUrlTest& matches, const CUrlSet& kept) {
    const auto isKept = [&](std::string_view url) { return kept.count(std::string(url)) != 0; };
    size_t at = text.find("://");
    if (at == std::string_view::npos)
        return text.find_first_of(" \t\r\n") == std::string_view::npos && matches(text) &&
               !isKept(text);
    for (; at != std::string_view::npos; at = text.find("://", at + 3)) {
        // A kept address is kept from whichever letter its scheme is read.
        const std::vector<std::string_view> addresses = AddressesAt(text, at);
        if (std::none_of(addresses.begin(), addresses.end(), isKept) &&
            std::any_of(addresses.begin(), addresses.end(), matches))
            return true;
    }
    return false;
}
