#pragma once
// Where the profile stores keep their values: the app's settings store. When
// the app installed none, the values live in memory for as long as this
// storage does, and that is logged once.

#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace rt {
class SettingsStore;
}

class ProfileStorage {
public:
    /// Each getter returns the fallback when the key is missing or holds another type.
    int GetInt(std::string_view key, int fallback);
    float GetFloat(std::string_view key, float fallback);
    std::string GetString(std::string_view key, std::string_view fallback);
    /// Booleans are kept as 1 and 0.
    bool GetBool(std::string_view key, bool fallback);
    /// A number kept as decimal text; text that is not a number is logged and gives the fallback.
    double GetDecimal(std::string_view key, double fallback);
    bool HasKey(std::string_view key);

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void SetBool(std::string_view key, bool value);
    void SetDecimal(std::string_view key, double value);

private:
    using Value = std::variant<int, float, std::string>;

    /// The app's store, or nullptr when the values must stay in memory.
    rt::SettingsStore* Store();
    template <class T>
    T Get(std::string_view key, T fallback);
    void Set(std::string_view key, Value value);

    std::map<std::string, Value, std::less<>> memory_;
    bool reportedMissingStore_ = false;
};
