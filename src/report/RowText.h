#pragma once

#include <ostream>
#include <string>
#include <string_view>

// The text of one report row, gathered before it goes to the stream in one
// write: a stream insertion per field costs more than the field's bytes.
class CRowText {
public:
    CRowText& operator<<(std::string_view text) {
        m_text.append(text);
        return *this;
    }
    CRowText& operator<<(char c) {
        m_text.push_back(c);
        return *this;
    }
    // Writes the gathered text to out and starts anew.
    void WriteTo(std::ostream& out) {
        out.write(m_text.data(), static_cast<std::streamsize>(m_text.size()));
        m_text.clear();
    }

private:
    std::string m_text;
};
