#include "report/ReportFile.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <streambuf>

namespace {

// Passes bytes on to target with every line feed as CR LF, as a text-mode
// file on Windows would, on every platform.
class CCrLfBuf : public std::streambuf {
public:
    explicit CCrLfBuf(std::streambuf& target) : m_target(target) { ResetPutArea(); }

protected:
    int_type overflow(int_type ch) override {
        if (!Drain())
            return traits_type::eof();
        if (traits_type::eq_int_type(ch, traits_type::eof()))
            return traits_type::not_eof(ch);
        *pptr() = traits_type::to_char_type(ch);
        pbump(1);
        return ch;
    }

    int sync() override { return Drain() ? 0 : -1; }

private:
    void ResetPutArea() { setp(m_buffer, m_buffer + sizeof m_buffer); }

    // The put area with each line feed as CR LF, handed on in one piece. The
    // text between line feeds is copied whole: most lines are long.
    bool Drain() {
        char* out = m_converted;
        const char* next = pbase();
        const char* const end = pptr();
        while (next < end) {
            const auto* feed = static_cast<const char*>(std::memchr(next, '\n', end - next));
            const char* const stop = feed ? feed : end;
            std::memcpy(out, next, static_cast<size_t>(stop - next));
            out += stop - next;
            if (!feed)
                break;
            *out++ = '\r';
            *out++ = '\n';
            next = feed + 1;
        }
        ResetPutArea();
        const std::streamsize count = out - m_converted;
        return m_target.sputn(m_converted, count) == count;
    }

    std::streambuf& m_target;
    char m_buffer[16 * 1024];
    char m_converted[2 * sizeof m_buffer];
};

// Writes through a CR LF filter into target's buffer; true when all of it went.
bool WriteCrLf(std::streambuf& target, const std::function<void(std::ostream&)>& write) {
    CCrLfBuf crlf(target);
    std::ostream out(&crlf);
    write(out);
    out.flush();
    return out.good();
}

int WriteWhole(const std::string& path, const std::function<void(std::ostream&)>& write) {
    std::ofstream file(std::filesystem::u8path(path),
                       std::ios::out | std::ios::binary | std::ios::trunc);
    if (!file.is_open())
        return 0;
    const bool written = WriteCrLf(*file.rdbuf(), write);
    // The close flushes the file's own buffer: a full disk often shows only here.
    file.close();
    return written && !file.fail() ? 1 : 0;
}

} // namespace

int WriteReportFile(const std::string& path, const std::function<void(std::ostream&)>& write,
                    const char* errorText, std::string& error) {
    const int written = WriteWhole(path, write);
    if (!written)
        error = errorText;
    return written;
}

int WriteReportStream(std::ostream& target, const std::function<void(std::ostream&)>& write) {
    if (!target.rdbuf() || !WriteCrLf(*target.rdbuf(), write))
        return 0;
    target.flush();
    return target.good() ? 1 : 0;
}
