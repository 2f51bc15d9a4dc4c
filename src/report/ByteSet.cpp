#include "report/ByteSet.h"

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define VELTRANE_SSE2 1
#endif

CByteSet::CByteSet(std::initializer_list<char> bytes, bool controlsAndNonAscii)
    : m_controlsAndNonAscii(controlsAndNonAscii) {
    for (const char c : bytes) {
        if (m_count < MAX_BYTES)
            m_bytes[m_count++] = c;
        m_table[static_cast<unsigned char>(c)] = true;
    }
    for (int c = 0; controlsAndNonAscii && c < 256; ++c)
        if (c < 0x20 || c >= 0x7F)
            m_table[static_cast<size_t>(c)] = true;
}

size_t CByteSet::FindIn(std::string_view text, size_t from) const {
    size_t at = from;
#ifdef VELTRANE_SSE2
    __m128i wanted[MAX_BYTES];
    for (size_t k = 0; k < m_count; ++k)
        wanted[k] = _mm_set1_epi8(m_bytes[k]);
    // As signed bytes, those below 0x20 and those from 0x80 up are all less than 0x20.
    const __m128i space = _mm_set1_epi8(0x20);
    const __m128i del = _mm_set1_epi8(0x7F);
    for (; at + 16 <= text.size(); at += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
        __m128i hits = _mm_setzero_si128();
        for (size_t k = 0; k < m_count; ++k)
            hits = _mm_or_si128(hits, _mm_cmpeq_epi8(chunk, wanted[k]));
        if (m_controlsAndNonAscii)
            hits = _mm_or_si128(
                hits, _mm_or_si128(_mm_cmplt_epi8(chunk, space), _mm_cmpeq_epi8(chunk, del)));
        if (_mm_movemask_epi8(hits) != 0)
            break; // the byte-wise loop below finds which
    }
#endif
    for (; at < text.size(); ++at)
        if (Has(text[at]))
            return at;
    return std::string_view::npos;
}
