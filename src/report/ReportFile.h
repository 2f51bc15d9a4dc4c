#pragma once

#include <functional>
#include <iosfwd>
#include <string>

// Every writer's failure box has this caption, the error icon and an OK button;
// the text is the writer's own.
constexpr char REPORT_ERROR_CAPTION[] = "Veltrane";

// Creates or truncates the file at path (UTF-8) and fills it with what write
// puts into the stream, every "\n" written as CR LF and no byte-order mark.
// Returns 1 when the file was created, written whole and closed; 0 with error
// set to errorText when it could not be created or a write or the close
// failed, since a cut-off report must not pass for a complete one.
int WriteReportFile(const std::string& path, const std::function<void(std::ostream&)>& write,
                    const char* errorText, std::string& error);

// Passes what write puts into the stream on to target with the same bytes as
// WriteReportFile puts in a file, for a report sent to standard output.
// Returns 1 when all of it was written, else 0.
int WriteReportStream(std::ostream& target, const std::function<void(std::ostream&)>& write);
