#pragma once

#include <sqlite3.h>

// Where the fields of a history row sit in the result of HISTORY_QUERY.
// Newer profiles have last_visit_date at 8, older ones at 9, so the fields
// are taken by name; -1 for a field the table does not have.
struct CHistoryColumns {
    int id = -1;
    int url = -1;
    int title = -1;
    int visits = -1;
    int lastVisitDate = -1;
};

CHistoryColumns FindHistoryColumns(sqlite3_stmt* stmt);
