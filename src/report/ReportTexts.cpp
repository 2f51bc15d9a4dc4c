#include "report/ReportTexts.h"

std::string FillReportText(const std::string& text, const std::string& first,
                           const std::string& second) {
    std::string filled;
    for (size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '%' && at + 1 < text.size() &&
            (text[at + 1] == '1' || text[at + 1] == '2')) {
            filled += text[++at] == '1' ? first : second;
            continue;
        }
        filled += text[at];
    }
    return filled;
}
