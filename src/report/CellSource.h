#pragma once

#include <string_view>

// Read-only view of the rows a report is made of, in display order.
class CCellSource {
public:
    virtual ~CCellSource() = default;
    virtual int itemCount() const = 0;
    // Valid until the rows change.
    virtual std::string_view itemText(int row, int col) const = 0;
    // A hint that row is read soon, so that a source whose rows lie scattered
    // in memory (a sorted list) can start fetching it; any row may be named.
    virtual void prefetchItem(int row) const { (void)row; }
};
