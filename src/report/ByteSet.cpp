/*
 * Finds the first byte of a small set in a text. The constructor keeps the set in two forms: a
 * table by byte value, and 16-byte splats for SSE2. With SSE2, FindIn searches stretches of 16
 * bytes or more through Hits16 and shorter ones through the table; without it, the table serves
 * for all.
 */
#include "report/ByteSet.h"

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define VELTRANE_SSE2 1
#endif

CByteSet::CByteSet(std::initializer_list<char> bytes, bool controlsAndNonAscii)
    : m_controlsAndNonAscii(controlsAndNonAscii), m_tooMany(bytes.size() > MAX_BYTES) {
    // Bytes past MAX_BYTES reach the table alone; m_tooMany then keeps FindIn off the splats,
    // which would miss them.
    for (const char c : bytes) {
        if (m_count < MAX_BYTES)
            m_splats[m_count++].fill(c);
        m_table[static_cast<unsigned char>(c)] = true;
    }
    for (int c = 0; controlsAndNonAscii && c < 256; ++c)
        if (c < 0x20 || c >= 0x7F)
            m_table[static_cast<size_t>(c)] = true;
}

#ifdef VELTRANE_SSE2

unsigned CByteSet::Hits16(const char* text) const {
    // Reads 16 bytes at any alignment, so the caller must have that many left.
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text));
    __m128i hits = _mm_setzero_si128();
    for (size_t k = 0; k < m_count; ++k)
        hits = _mm_or_si128(
            hits, _mm_cmpeq_epi8(
                      chunk, _mm_load_si128(reinterpret_cast<const __m128i*>(m_splats[k].data()))));
    // As signed bytes, those below 0x20 and those from 0x80 up are all less than 0x20.
    if (m_controlsAndNonAscii)
        hits = _mm_or_si128(hits, _mm_or_si128(_mm_cmplt_epi8(chunk, _mm_set1_epi8(0x20)),
                                               _mm_cmpeq_epi8(chunk, _mm_set1_epi8(0x7F))));
    return static_cast<unsigned>(_mm_movemask_epi8(hits));
}

size_t CByteSet::FindIn(std::string_view text, size_t from) const {
    const size_t size = text.size();
    if (from >= size)
        return std::string_view::npos;
    size_t at = from;
    unsigned hits = 0;
    if (size - from >= 16 && !m_tooMany) {
        while (at + 16 <= size) {
            hits = Hits16(text.data() + at);
            if (hits)
                break;
            at += 16;
        }
        // The last bytes: the 16 that end the text, less those already looked at.
        if (!hits && at < size) {
            // As size - from is at least 16, this load starts no earlier than from. With size 20
            // and from 0, at is 16 and seen is 12: the load restarts at 4, and the shifts clear
            // bits 0 to 11, so bit 12 stands for position 16.
            const size_t seen = at - (size - 16);
            at = size - 16;
            hits = Hits16(text.data() + at) >> seen << seen;
        }
        if (!hits)
            return std::string_view::npos;
        while (!(hits & 1u)) {
            hits >>= 1;
            ++at;
        }
        return at;
    }
    for (; at < size; ++at)
        if (Has(text[at]))
            return at;
    return std::string_view::npos;
}

#else

size_t CByteSet::FindIn(std::string_view text, size_t from) const {
    for (size_t at = from; at < text.size(); ++at)
        if (Has(text[at]))
            return at;
    return std::string_view::npos;
}

#endif
