/*
 * Missing-asset reports pass through one shared set of message texts, which lets each distinct
 * message reach the log once until the set is cleared.
 */
#include "engine/assets.h"

#include <set>
#include <string>

#include "engine/sinks.h"

namespace engine {

namespace {
std::set<std::string>& reported() {
    static std::set<std::string> names;
    return names;
}
}  // namespace

void report_missing_asset(std::string_view what, std::string_view which) {
    std::string key = "missing " + std::string(what) + " " + std::string(which);
    if (reported().insert(key).second) debug_log(key);
}

// Index 12 shares its key with the name "12".
void report_missing_asset(std::string_view what, int index) {
    report_missing_asset(what, std::to_string(index));
}

void reset_missing_asset_reports() { reported().clear(); }

}  // namespace engine
