#include "report/ReportFile.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <ostream>
#include <streambuf>
#include <vector>

namespace {

// Passes bytes on to target with every line feed as CR LF, as a text-mode
// file on Windows would, on every platform. The converted text goes to target
// on another thread, a megabyte at a time, while the writer makes the next:
// making a report's text and writing it to the file then take about the time
// of the longer of the two, not their sum.
class CCrLfBuf : public std::streambuf {
public:
    explicit CCrLfBuf(std::streambuf& target)
        : m_target(target), m_buffer(BUFFER_SIZE), m_converted{std::vector<char>(2 * BUFFER_SIZE),
                                                               std::vector<char>(2 * BUFFER_SIZE)} {
        ResetPutArea();
    }
    // Target is never written after this buffer is gone.
    ~CCrLfBuf() override { Wait(); }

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

    // Everything written so far has reached target.
    int sync() override { return Drain() && Wait() ? 0 : -1; }

private:
    static constexpr size_t BUFFER_SIZE = size_t(1) << 20;

    void ResetPutArea() { setp(m_buffer.data(), m_buffer.data() + m_buffer.size()); }

    // The put area with each line feed as CR LF, handed on once the previous
    // hand-over is written. The text between line feeds is copied whole: most
    // lines are long.
    bool Drain() {
        std::vector<char>& converted = m_converted[m_next];
        char* out = converted.data();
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
        if (!Wait())
            return false;
        const std::streamsize count = out - converted.data();
        if (count > 0) {
            const char* const bytes = converted.data();
            m_writing = std::async(std::launch::async, [this, bytes, count] {
                return m_target.sputn(bytes, count) == count;
            });
            m_next ^= 1;
        }
        return true;
    }

    // Waits for the hand-over being written; false once any write fell short.
    bool Wait() {
        if (m_writing.valid() && !m_writing.get())
            m_failed = true;
        return !m_failed;
    }

    std::streambuf& m_target;
    std::vector<char> m_buffer;
    std::vector<char> m_converted[2]; // one being written while the other fills
    int m_next = 0;
    std::future<bool> m_writing;
    bool m_failed = false;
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
