/*
 * Looks up each wanted field among the result's column names, ignoring case, and records its
 * position; a name not found leaves the -1 the struct starts with.
 */
#include "HistoryColumns.h"

#include "platform/StrCase.h"

CHistoryColumns FindHistoryColumns(sqlite3_stmt* stmt) {
    CHistoryColumns columns;
    const struct {
        const char* name;
        int* index;
    } wanted[] = {{"id", &columns.id},
                  {"url", &columns.url},
                  {"title", &columns.title},
                  {"visit_count", &columns.visits},
                  {"last_visit_date", &columns.lastVisitDate}};
    const int count = sqlite3_column_count(stmt);
    for (const auto& field : wanted) {
        for (int i = 0; i < count; ++i) {
            const char* name = sqlite3_column_name(stmt, i);
            if (name && platform::StrICmp(name, field.name) == 0) {
                *field.index = i;
                // The first match wins if a name occurs twice.
                break;
            }
        }
    }
    return columns;
}
