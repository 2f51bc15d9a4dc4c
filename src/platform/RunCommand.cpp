#include "RunCommand.h"

#ifdef _WIN32
#include "WideText.h"

#include <windows.h>
#endif

namespace platform {

namespace {

// Characters that end an unquoted argument, and the quote itself.
constexpr char NEEDS_QUOTES[] = " \t\n\v\"";

// The program's name is read up to the next quote or blank, without escapes.
std::string QuoteProgram(const std::string& program) {
    if (program.find('"') != std::string::npos)
        return {};
    if (program.find_first_of(NEEDS_QUOTES) == std::string::npos)
        return program;
    return "\"" + program + "\"";
}

// Backslashes are taken literally except in a run that ends at a quote: then
// each pair stands for one, and an odd one out escapes the quote.
std::string QuoteArgument(const std::string& argument) {
    if (!argument.empty() && argument.find_first_of(NEEDS_QUOTES) == std::string::npos)
        return argument;
    std::string quoted = "\"";
    size_t backslashes = 0;
    for (const char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        // A run before a quote doubled, plus one for the quote; else as it was.
        quoted.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
        quoted += c;
        backslashes = 0;
    }
    // The closing quote follows: double the run that ends the argument.
    quoted.append(backslashes * 2, '\\');
    return quoted + "\"";
}

} // namespace

std::string WindowsCommandLine(const std::vector<std::string>& arguments) {
    if (arguments.empty() || arguments[0].empty())
        return {};
    std::string line = QuoteProgram(arguments[0]);
    if (line.empty())
        return {};
    for (size_t i = 1; i < arguments.size(); ++i)
        line += " " + QuoteArgument(arguments[i]);
    return line;
}

#ifdef _WIN32

int RunCommandLine(const std::string& commandLine) {
    // 1. Start-up information that asks for a maximised window, and nothing else.
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWMAXIMIZED;
    // 2. The program named by the command line, which CreateProcessW may write to.
    std::wstring line = ToUtf16(commandLine);
    if (line.empty())
        return 0;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                        nullptr, &startup, &process))
        return 0;
    // 3. Not waited for: its handles go at once.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return 1;
}

#endif

} // namespace platform
