#pragma once
// A layout file's text read as JSON. Bad JSON is reported with its line and
// column, and leaves the whole layout out. A number beyond any the game can hold ("1e400") is one
// field's slip rather than a broken file: it is reported with its line and
// column and read as null, so the field holding it is reported and left out
// like any other wrong value, and the rest of the screen still loads.

#include <nlohmann/json.hpp>

#include <string_view>

#include "platform/ui/layout/ui_layout_fields.hpp"

namespace rt {

nlohmann::json ReadLayoutJson(std::string_view text, LayoutProblems& problems);

}  // namespace rt
