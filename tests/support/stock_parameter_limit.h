#pragma once

#include <sqlite3.h>

namespace testsupport {

// SQLite's default limit on the parameters of one statement. Debian's SQLite raises it to 250,000;
// the Windows program's SQLite and most other builds keep this one.
inline constexpr int kStockParameterLimit = 32766;

// While it lives, every SQLite connection opened takes at most kStockParameterLimit parameters,
// so that tests on this machine fail where a stock SQLite would.
class StockParameterLimit {
public:
    StockParameterLimit() { sqlite3_auto_extension(reinterpret_cast<void (*)()>(&lower)); }
    ~StockParameterLimit() { sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&lower)); }
    StockParameterLimit(const StockParameterLimit &) = delete;
    StockParameterLimit &operator=(const StockParameterLimit &) = delete;

private:
    static int lower(sqlite3 *db, char **, const sqlite3_api_routines *)
    {
        sqlite3_limit(db, SQLITE_LIMIT_VARIABLE_NUMBER, kStockParameterLimit);
        return SQLITE_OK;
    }
};

} // namespace testsupport
