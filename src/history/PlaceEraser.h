#pragma once

#include "DbSchema.h"

#include <sqlite3.h>

#include <string>

// The connection's temporary table of the ids of the places to erase.
constexpr char ERASE_IDS_TABLE[] = "temp.veltrane_erase";

struct CEraseCounts {
    long long places = 0;
    long long visits = 0;
};

// Makes the table of ids to erase, empty; 1 on success.
int CreateEraseTable(sqlite3* db);

// The condition on moz_places that a place must meet to be erased: no
// bookmark points to it, and, where the file counts them, nothing else does
// (a keyword).
std::string ErasableCondition(const CDbSchema& schema);

// Deletes the extra data kept for the visits that where picks. Each row of
// that table, usually few, looks up its visit, rather than every visit picked
// being listed first.
std::string ExtraOfVisitsSql(const std::string& where);

// Deletes the places whose ids the table holds, together with their visits,
// input history, annotations, metadata, and those of their origins no other
// place uses.
// Runs inside the caller's transaction; 1 on success.
int ErasePlaces(sqlite3* db, const CDbSchema& schema, CEraseCounts& counts);
