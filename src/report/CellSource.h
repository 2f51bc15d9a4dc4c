#pragma once

#include <string>

// Read-only view of the rows a report is made of, in display order.
class CCellSource {
public:
    virtual ~CCellSource() = default;
    virtual int itemCount() const = 0;
    virtual std::string itemText(int row, int col) const = 0;
};
