#pragma once

#include <string>
#include <vector>

namespace platform {

// The command that opens file in the desktop's plain-text editor, as an
// argument vector (never a shell line); empty when none is known.
// Windows: Notepad in the Windows folder (%SystemRoot%). Elsewhere: the
// text/plain handler named by the XDG mimeapps.list files, else the first of
// a few common editors found on PATH.
std::vector<std::string> TextEditorCommand(const std::string& file);

} // namespace platform
