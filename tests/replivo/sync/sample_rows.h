#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace sample_rows {

// The data of an item row as the sync service holds it.
inline nlohmann::json item(const std::string &name)
{
    return {{"name", name}, {"count", 1}};
}

} // namespace sample_rows
