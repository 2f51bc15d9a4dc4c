#pragma once

#include <functional>
#include <string>

namespace platform {

// Which program shows a file or address.
enum class Viewer {
    Browser,    // the desktop's web browser
    TextEditor, // the desktop's plain-text editor, whatever the file's type
};

// Opens an address or a file in the viewer; never through a shell, so a
// name with quotes or shell characters runs nothing. 1 when a viewer started.
int ShellOpen(const std::string& target, Viewer viewer);

// Replaces how ShellOpen opens things (tests); an empty function restores it.
using ShellOpener = std::function<int(const std::string& target, Viewer viewer)>;
void SetShellOpener(ShellOpener opener);

} // namespace platform
