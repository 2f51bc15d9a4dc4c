#include "TextFilter.h"

#include "platform/StrCase.h"

#include <algorithm>

namespace {

bool IsAscii(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

} // namespace

CTextFilter::CTextFilter(const QString& text) : m_folded(text.toCaseFolded()) {
    if (IsAscii(m_folded))
        m_ascii = m_folded.toStdString();
}

bool CTextFilter::MatchesAscii(std::string_view text, bool& beyondAscii) const {
    // One pass: each byte is tried as the start of a match, and its high bit noted.
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const auto* needle = reinterpret_cast<const unsigned char*>(m_ascii.data());
    const size_t length = m_ascii.size();
    unsigned char seen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        seen |= bytes[i];
        if (platform::FoldAscii(bytes[i]) != needle[0] || text.size() - i < length)
            continue;
        size_t k = 1;
        while (k < length && platform::FoldAscii(bytes[i + k]) == needle[k])
            ++k;
        if (k == length)
            return true;
    }
    beyondAscii = (seen & 0x80) != 0;
    return false;
}

bool CTextFilter::Matches(std::string_view text) const {
    if (m_folded.isEmpty())
        return true;
    // An ASCII needle found in the bytes is a match whatever else the text holds.
    bool beyondAscii = false;
    if (!m_ascii.empty()) {
        if (MatchesAscii(text, beyondAscii))
            return true;
    } else {
        beyondAscii = std::any_of(text.begin(), text.end(),
                                  [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    }
    // ASCII folds only to ASCII, so only a text beyond it needs folding.
    if (!beyondAscii)
        return false;
    const QString folded =
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toCaseFolded();
    return folded.contains(m_folded);
}
