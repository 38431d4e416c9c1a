/*
 * Reads and writes typed profile values, through the app's settings store when there is one and
 * through a map in memory otherwise. The public getters and setters all end in Get, Set or Store,
 * which choose between the two. Booleans travel as integers and decimals as text, so only int,
 * float and string are ever stored.
 */
#include "data/profile_storage.hpp"

#include <charconv>
#include <optional>
#include <system_error>
#include <type_traits>

#include "platform/system/log.hpp"
#include "platform/system/settings_store.hpp"

namespace {

std::optional<double> ParseDecimal(std::string_view text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Both tests are needed: from_chars stops without an error at the first character it can't
    // use, so "12abc" would read as 12.
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

/// The shortest text that reads back as the same number, e.g. "250" or "0.1".
std::string DecimalText(double value) {
    char buffer[32];  // the longest shortest form of a double has 24 characters
    // to_chars writes no terminating zero, so the string is built from the start of the buffer up
    // to the returned end.
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

}  // namespace

rt::SettingsStore* ProfileStorage::Store() {
    // The store is looked up on each call, so one installed later is used from then on; values
    // already in memory are not moved into it.
    rt::SettingsStore* store = rt::SettingsStore::Current();
    if (!store && !reportedMissingStore_) {
        reportedMissingStore_ = true;
        rt::Log::Error("profile: no settings store is installed; profile values are kept in memory only");
    }
    return store;
}

template <class T>
T ProfileStorage::Get(std::string_view key, T fallback) {
    if (rt::SettingsStore* store = Store()) {
        if constexpr (std::is_same_v<T, int>) {
            return store->GetInt(key, fallback);
        } else if constexpr (std::is_same_v<T, float>) {
            return store->GetFloat(key, fallback);
        } else {
            return store->GetString(key, fallback);
        }
    }
    // The map's std::less<> lets it search by string_view without building a string for the key.
    const auto found = memory_.find(key);
    if (found == memory_.end()) return fallback;
    // get_if gives null when the key holds another type, and the fallback is returned as for a
    // missing key.
    const T* value = std::get_if<T>(&found->second);
    return value ? *value : fallback;
}

void ProfileStorage::Set(std::string_view key, Value value) {
    rt::SettingsStore* store = Store();
    if (!store) {
        // An existing key takes the new value's type too: after SetString, GetInt on that key
        // gives its fallback.
        memory_.insert_or_assign(std::string(key), std::move(value));
        return;
    }
    std::visit(
        [&](const auto& typed) {
            using T = std::decay_t<decltype(typed)>;
            if constexpr (std::is_same_v<T, int>) {
                store->SetInt(key, typed);
            } else if constexpr (std::is_same_v<T, float>) {
                store->SetFloat(key, typed);
            } else {
                store->SetString(key, typed);
            }
        },
        value);
}

int ProfileStorage::GetInt(std::string_view key, int fallback) { return Get<int>(key, fallback); }

float ProfileStorage::GetFloat(std::string_view key, float fallback) { return Get<float>(key, fallback); }

std::string ProfileStorage::GetString(std::string_view key, std::string_view fallback) {
    return Get<std::string>(key, std::string(fallback));
}

// Any stored integer other than 0 reads as true.
bool ProfileStorage::GetBool(std::string_view key, bool fallback) { return GetInt(key, fallback ? 1 : 0) != 0; }

double ProfileStorage::GetDecimal(std::string_view key, double fallback) {
    // The fallback goes in as text and is parsed like a stored value; its shortest form reads back
    // as the same number, so a missing key gives the fallback unchanged and logs nothing.
    const std::string text = GetString(key, DecimalText(fallback));
    if (const std::optional<double> value = ParseDecimal(text)) return *value;
    rt::Log::Error("profile: '" + std::string(key) + "' holds '" + text + "', which is not a number");
    return fallback;
}

bool ProfileStorage::HasKey(std::string_view key) {
    rt::SettingsStore* store = Store();
    return store ? store->HasKey(key) : memory_.contains(key);
}

void ProfileStorage::SetInt(std::string_view key, int value) { Set(key, Value{value}); }

void ProfileStorage::SetFloat(std::string_view key, float value) { Set(key, Value{value}); }

void ProfileStorage::SetString(std::string_view key, std::string_view value) { Set(key, Value{std::string(value)}); }

void ProfileStorage::SetBool(std::string_view key, bool value) { SetInt(key, value ? 1 : 0); }

void ProfileStorage::SetDecimal(std::string_view key, double value) { SetString(key, DecimalText(value)); }
