/*
 * Cuts the message after the first ": " that follows "column ", or the first one anywhere without
 * a column; with neither, the whole message is returned.
 */
#include "platform/system/json_parse_problem.hpp"

namespace rt {

std::string_view JsonParseProblem(const nlohmann::json::parse_error& error) {
    const std::string_view message = error.what();
    const std::size_t column = message.find("column ");
    const std::size_t colon = message.find(": ", column == std::string_view::npos ? 0 : column);
    return colon == std::string_view::npos ? message : message.substr(colon + 2);
}

}  // namespace rt
