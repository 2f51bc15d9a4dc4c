#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string_view>

// A few bytes that a writer must treat apart, found in a cell 16 bytes at a
// time where the processor allows: the writers look at every byte of a
// report, and most cells hold none of them.
class CByteSet {
public:
    static constexpr size_t MAX_BYTES = 8;

    // The given bytes (more than MAX_BYTES are looked for a byte at a time);
    // with controlsAndNonAscii also every byte below 0x20 and from 0x7F up.
    explicit CByteSet(std::initializer_list<char> bytes, bool controlsAndNonAscii = false);

    bool Has(char c) const { return m_table[static_cast<unsigned char>(c)]; }
    // The position of the first byte of the set at or after from; npos when none.
    size_t FindIn(std::string_view text, size_t from = 0) const;

private:
    // Which of the 16 bytes from text on are in the set, one bit each.
    unsigned Hits16(const char* text) const;

    std::array<bool, 256> m_table{};
    // Each byte of the set 16 times over, as the 16-byte search compares it.
    alignas(16) std::array<char, 16> m_splats[MAX_BYTES]{};
    size_t m_count = 0;
    bool m_controlsAndNonAscii = false;
    bool m_tooMany = false; // more bytes than m_splats holds
};
