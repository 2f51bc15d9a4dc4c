#pragma once

#include "rows/RowColumns.h"

#include <cstddef>

constexpr char HISTORY_QUERY[] =
    "select * from moz_places where moz_places.id NOT IN (SELECT fk FROM moz_bookmarks "
    "where fk != 0) order by moz_places.last_visit_date desc;";
constexpr int HISTORY_QUERY_LENGTH = sizeof(HISTORY_QUERY) - 1;
static_assert(HISTORY_QUERY_LENGTH == 138, "the query is run exactly as written");

// Zen keeps its pinned tabs in places.sqlite's zen_pins, by address; a pinned
// place is kept as a bookmarked one is. NULL addresses would make NOT IN
// match nothing.
constexpr char ZEN_PINS_CONDITION[] =
    "moz_places.url NOT IN (SELECT url FROM zen_pins WHERE url IS NOT NULL)";
// HISTORY_QUERY for a file that has zen_pins.
constexpr char HISTORY_QUERY_WITH_PINS[] =
    "select * from moz_places where moz_places.id NOT IN (SELECT fk FROM moz_bookmarks "
    "where fk != 0) AND moz_places.url NOT IN (SELECT url FROM zen_pins WHERE url IS NOT NULL) "
    "order by moz_places.last_visit_date desc;";

// Largest lengths kept, in bytes: the loader's buffers less their terminator.
constexpr size_t MAX_URL_BYTES = 9999;
constexpr size_t MAX_TITLE_BYTES = 9999;
constexpr size_t MAX_VISITS_BYTES = 127;
constexpr size_t MAX_ROW_ID_BYTES = 127;
constexpr size_t MAX_DATE_BYTES = 1023;
