#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>

// Addresses as they are written inside other text: JSON, Firefox's binary
// serializations, a cache entry's bytes.
using CUrlSet = std::unordered_set<std::string>;
using CUrlTest = std::function<bool(std::string_view url)>;

// Whether text names an address that matches and that kept does not hold.
// Each "://" is read as an address from each letter its scheme may start at
// (a binary field may put a printable byte right before it), up to a space,
// a control or non-ASCII byte, a quote or a bracket, with and without a mark
// that closes a sentence. A text without "://" is taken whole.
bool TextNamesAddress(std::string_view text, const CUrlTest& matches, const CUrlSet& kept = {});
