#include "Console.h"

#ifdef _WIN32
#include <windows.h>

#include <shellapi.h>

#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <atomic>
#include <iostream>
#include <streambuf>
#else
#include <unistd.h>
#endif

namespace platform {

#ifdef _WIN32

QStringList ProgramArguments(int, char*[]) {
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    QStringList arguments;
    // A failed split leaves wide null, so the loop is skipped and the list stays empty; LocalFree
    // accepts null.
    for (int i = 0; wide && i < count; ++i)
        arguments << QString::fromWCharArray(wide[i]);
    // The array and its strings are one block, freed in one call once the strings have been
    // copied.
    LocalFree(wide);
    return arguments;
}

namespace {

// A handle that already leads somewhere: a file, a pipe or a console.
bool Leads(HANDLE handle) {
    // GetStdHandle gives null when the program has no such handle and INVALID_HANDLE_VALUE on
    // failure, so both are tested.
    return handle && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

// Closes the console handle this program opened itself.
struct CHandleCloser {
    void operator()(HANDLE handle) const {
        // unique_ptr skips only null, and INVALID_HANDLE_VALUE, which marks "none opened" here, is
        // not null.
        if (handle != INVALID_HANDLE_VALUE)
            CloseHandle(handle);
    }
};
using CHandlePtr = std::unique_ptr<void, CHandleCloser>;

// Writes a stream's UTF-8 to one handle: as UTF-16 to a console, as bytes
// to anything else.
class CHandleBuffer : public std::streambuf {
public:
    explicit CHandleBuffer(HANDLE handle) : m_handle(handle) {
        DWORD mode = 0;
        // GetConsoleMode succeeds only for a console, so its success is the test; the mode itself
        // is not used.
        m_console = Leads(handle) && GetConsoleMode(handle, &mode);
        setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
    }
    // Sends what is still buffered, so the handle must be open until this has run.
    ~CHandleBuffer() override { sync(); }
    CHandleBuffer(const CHandleBuffer&) = delete;
    CHandleBuffer& operator=(const CHandleBuffer&) = delete;

protected:
    // Called when the buffer is full. After sync it is empty, so sputc finds room and does not
    // come back here. With eof as c there is nothing to store, and not_eof turns it into a value
    // that means success.
    int_type overflow(int_type c) override {
        if (sync() != 0)
            return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof()))
            sputc(traits_type::to_char_type(c));
        return traits_type::not_eof(c);
    }

    int sync() override {
        const bool written = WriteAll(pbase(), static_cast<size_t>(pptr() - pbase()));
        // The buffer is emptied even after a failed write; the -1 returned tells the stream of the
        // failure.
        setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
        return written ? 0 : -1;
    }

private:
    bool WriteAll(const char* data, size_t size) {
        if (size == 0)
            return true;
        if (!m_console)
            return WriteBytes(data, size);
        // The decoder keeps a character cut at the buffer's end for the next write.
        const QString text = m_decoder.decode(QByteArrayView(data, static_cast<qsizetype>(size)));
        // wchar_t is 16 bits wide on Windows, the same as QString's units.
        return WriteWide(reinterpret_cast<const wchar_t*>(text.utf16()), text.size());
    }

    bool WriteBytes(const char* data, size_t size) const {
        while (size > 0) {
            DWORD done = 0;
            // A call may take only part of the data, hence the loop; one that takes nothing counts
            // as failure, or the loop would not end.
            if (!WriteFile(m_handle, data, static_cast<DWORD>(size), &done, nullptr) || done == 0)
                return false;
            data += done;
            size -= done;
        }
        return true;
    }

    bool WriteWide(const wchar_t* text, qsizetype size) const {
        while (size > 0) {
            DWORD done = 0;
            // Counted in UTF-16 units, not bytes, as are done and size.
            const DWORD chunk = static_cast<DWORD>(std::min<qsizetype>(size, 8192));
            if (!WriteConsoleW(m_handle, text, chunk, &done, nullptr) || done == 0)
                return false;
            text += done;
            size -= done;
        }
        return true;
    }

public:
    bool IsConsole() const { return m_console; }

private:
    HANDLE m_handle;
    bool m_console = false;
    QStringDecoder m_decoder{QStringDecoder::Utf8};
    std::array<char, 4096> m_buffer{};
};

// Set while a CConsoleOutput writes standard error to a console.
std::atomic<bool> g_errorConsole{false};

// The console's output, opened for a stream that leads nowhere.
CHandlePtr OpenConsoleOutput() {
    return CHandlePtr(CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                                  nullptr));
}

} // namespace

bool ErrorIsTerminal() {
    DWORD mode = 0;
    const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    return g_errorConsole || (Leads(error) && GetConsoleMode(error, &mode));
}

// Members are destroyed in reverse order: the buffers go first and make their last write while the
// handles above them are still open. Keep the handles declared before the buffers.
struct CConsoleOutput::CState {
    CHandlePtr ownOutput{INVALID_HANDLE_VALUE};
    CHandlePtr ownError{INVALID_HANDLE_VALUE};
    std::unique_ptr<CHandleBuffer> output;
    std::unique_ptr<CHandleBuffer> error;
    std::streambuf* oldOutput = nullptr;
    std::streambuf* oldError = nullptr;
};

CConsoleOutput::CConsoleOutput() : m_state(std::make_unique<CState>()) {
    // 1. The handles the program was given; the parent's console for those that lead nowhere.
    HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    if (!(Leads(output) && Leads(error)) && AttachConsole(ATTACH_PARENT_PROCESS)) {
        if (!Leads(output))
            m_state->ownOutput = OpenConsoleOutput();
        if (!Leads(error))
            m_state->ownError = OpenConsoleOutput();
    }
    if (m_state->ownOutput.get() != INVALID_HANDLE_VALUE)
        output = m_state->ownOutput.get();
    if (m_state->ownError.get() != INVALID_HANDLE_VALUE)
        error = m_state->ownError.get();
    // 2. The streams write through them.
    m_state->output = std::make_unique<CHandleBuffer>(output);
    m_state->error = std::make_unique<CHandleBuffer>(error);
    m_state->oldOutput = std::cout.rdbuf(m_state->output.get());
    m_state->oldError = std::cerr.rdbuf(m_state->error.get());
    g_errorConsole = m_state->error->IsConsole();
}

CConsoleOutput::~CConsoleOutput() {
    g_errorConsole = false;
    std::cout.flush();
    std::cerr.flush();
    std::cout.rdbuf(m_state->oldOutput);
    std::cerr.rdbuf(m_state->oldError);
}

#else

QStringList ProgramArguments(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

bool ErrorIsTerminal() {
    return isatty(STDERR_FILENO) != 0;
}

// Empty, but it must be complete where the destructor is defined, since unique_ptr needs the full
// type to delete it.
struct CConsoleOutput::CState {};

CConsoleOutput::CConsoleOutput() = default;
CConsoleOutput::~CConsoleOutput() = default;

#endif

} // namespace platform
