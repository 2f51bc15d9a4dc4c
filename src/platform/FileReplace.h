#pragma once

#include <string>
#include <string_view>

namespace platform {

// What a replacement cut short leaves beside a file: its name, this mark and
// six letters or digits. No other program names its files so.
constexpr char REPLACEMENT_MARK[] = ".veltrane-";

// Replaces the file at path with bytes in one step, keeping its mode (on
// POSIX): written beside it under a name of REPLACEMENT_MARK, synced to the
// disk, renamed over it, then its folder synced, so that after a crash or a
// power cut it is whole as it was or whole as it is now. 0 with why set (a
// short phrase) when it is left as it was; nothing is left beside it then.
int ReplaceFileWhole(const std::string& path, std::string_view bytes, std::string& why);

// Whether name (a file name) is what a cut-short replacement of the file
// named original left.
bool IsReplacementOf(std::string_view name, std::string_view original);

} // namespace platform
