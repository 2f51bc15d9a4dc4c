#include "report/ReportPath.h"

#include <algorithm>

namespace {

#ifdef _WIN32
// Qt's dialogs hand back "/" on Windows too, so both separate folders.
constexpr char PATH_SEPARATORS[] = "\\/";
constexpr char PATH_SEPARATOR[] = "\\";
#else
constexpr char PATH_SEPARATORS[] = "/";
constexpr char PATH_SEPARATOR[] = "/";
#endif

} // namespace

std::string BuildReportPath(const std::string& chosenPath, int typeIndex) {
    const CReportType* const type = FindReportType(typeIndex);
    if (!type)
        return "";
    // Paths are UTF-8, in which a separator byte never occurs inside a
    // multibyte character, so a plain byte search finds the last real one.
    const size_t separator = chosenPath.find_last_of(PATH_SEPARATORS);
    const bool hasFolder = separator != std::string::npos;
    const std::string name = hasFolder ? chosenPath.substr(separator + 1) : chosenPath;

    // 1. The chosen folder, up to its last separator, then the separator, all
    // as the system writes them: the path is shown to the user. A bare name
    // stays relative rather than landing in the root folder.
    std::string path = hasFolder ? chosenPath.substr(0, separator) + PATH_SEPARATOR : "";
    std::replace(path.begin(), path.end(), '/', PATH_SEPARATOR[0]);
    // 2. The chosen name without its last extension.
    path += name.substr(0, name.rfind('.'));
    // 3. The chosen type's extension.
    path += type->extension;
    return path;
}
