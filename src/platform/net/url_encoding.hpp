#pragma once
// Text encodings for putting bytes into a URL's query.

#include <string>
#include <string_view>

namespace rt {

/// Keeps RFC 3986's unreserved characters (A-Z a-z 0-9 - . _ ~) and writes every
/// other byte as %XX with upper-case hex digits.
std::string PercentEncode(std::string_view text);

/// Standard Base64 (alphabet with + and /, padded with =).
std::string Base64Encode(std::string_view bytes);

}  // namespace rt
