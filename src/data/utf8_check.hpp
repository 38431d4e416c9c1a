#pragma once
// The tables are UTF-8. A spreadsheet that saves in its own code page
// (Latin-1, say) leaves bytes that are no UTF-8 at all: the texts would show
// as garbage, and a JSON writer refuses them.

#include <cstddef>
#include <optional>
#include <string_view>

/// The offset of the first byte that does not belong to a well-formed UTF-8
/// character (no overlong forms, no surrogates, nothing above U+10FFFF); nullopt when all do.
std::optional<std::size_t> FirstNonUtf8Byte(std::string_view text);
