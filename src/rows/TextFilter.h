#pragma once

#include <QString>

#include <string>
#include <string_view>

// Whether a text contains the filter's text, ignoring case as Unicode's
// simple case folding does. Texts are UTF-8; most are ASCII, and those are
// searched in their bytes, without a conversion.
class CTextFilter {
public:
    CTextFilter() = default;
    explicit CTextFilter(const QString& text);

    bool IsEmpty() const { return m_folded.isEmpty(); }
    bool Matches(std::string_view text) const;

private:
    // Found in an ASCII text with ASCII case ignored; notes a byte beyond ASCII.
    bool MatchesAscii(std::string_view text, bool& beyondAscii) const;

    QString m_folded;    // the text, case folded
    std::string m_ascii; // the same in lower case when it is all ASCII, else empty
};
