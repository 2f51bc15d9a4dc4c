#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

// Firefox's DataStorage files, tables of keys and values it keeps for HTTPS
// (SiteSecurityServiceState) and alternative services (AlternateServices):
// - <name>.bin: up to 2048 slots of a fixed size, each a 16-bit checksum, a
//   score and a day of last use (16-bit, big-endian), a key of 256 bytes and
//   a value, both padded with zeros. An empty slot is all zeros.
// - <name>.txt, the older form: lines "key\tscore\tlastAccessed\tvalue".
//   Firefox reads it only where no .bin is, and never deletes it.

// The longest value of a table: HSTS keeps short ones.
constexpr size_t HSTS_VALUE_LENGTH = 24;
constexpr size_t DEFAULT_VALUE_LENGTH = 1024;

// Whether an entry goes.
using DataStorageEntryTest = std::function<bool(std::string_view key, std::string_view value)>;

struct CDataStorageErase {
    enum class Result { Missing, Unchanged, Changed, Left };
    Result result = Result::Missing;
    long long removed = 0; // entries
    std::string why;       // why the file was left as it was
};

// Removes the entries remove picks from the file at path, of the form its
// name ends in: a slot is zeroed whole, as Firefox clears one; a line goes.
// Every other byte stays. The file is replaced in one step (written beside
// it, flushed, renamed over it) with its permissions. A file of another form
// or version, a damaged one, and anything but a plain file (a link) is left
// as it was.
CDataStorageErase EraseDataStorageEntries(const std::string& path, size_t valueLength,
                                          const DataStorageEntryTest& remove);
