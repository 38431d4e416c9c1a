#pragma once
// What went wrong in a JSON text, in nlohmann's words without its own prefix
// ("[json.exception.parse_error.101] parse error at line 1, column 5: "), for
// readers that say where in their own terms.

#include <string_view>

#include <nlohmann/json.hpp>

namespace rt {

std::string_view JsonParseProblem(const nlohmann::json::parse_error& error);

}  // namespace rt
