#pragma once
// The texts screens show from the language table, with the one value some of
// them take put in place of "{0}". The texts may come from the server, so
// the value is put in by plain replacement: a stray brace in a text shows as
// it stands and never stops the screen.

#include <string>
#include <string_view>

namespace rt {
class Object;
}  // namespace rt

/// Whether a label's text as laid out is a language key to translate: "lan." and a name.
bool IsLanguageKey(std::string_view text);

/// Every "{0}" of the text replaced by the value.
std::string FillInValue(std::string_view text, std::string_view value);

/// The key's text in the player's language; the key itself before the tables are in.
std::string LanText(std::string_view key);
/// The same with the value in place of "{0}".
std::string LanText(std::string_view key, std::string_view value);

/// Every label below `root` whose text is a language key shows that key's
/// text, now or as soon as the tables are in.
void TranslateWhenTablesAreIn(rt::Object& root);
