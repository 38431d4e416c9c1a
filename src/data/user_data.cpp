#include "data/user_data.hpp"

#include <nlohmann/json.hpp>

#include <array>
#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <utility>

#include "data/json_oversized_numbers.hpp"

namespace data {
namespace {

using nlohmann::json;
using Quorvane::BigAmount;

/// The least value a stored whole number may hold, and what it reads as when
/// it holds something else.
struct Allowed {
    int least = std::numeric_limits<int>::min();
    /// A bad value reads as this; none keeps the field's default.
    std::optional<int> whenBad;
};

/// Positions and car ids: the board's own check judges them.
constexpr Allowed kAnyWholeNumber{};
/// Counters, seconds and day numbers.
constexpr Allowed kNonNegative{0, std::nullopt};
/// Level and car ids.
constexpr Allowed kFromOne{1, std::nullopt};
/// -1 marks a balance not yet granted. A bad balance reads as 0: the record
/// has had its starting balances, so the marker would grant them twice.
constexpr Allowed kBalance{-1, 0};

template <class Record, class Plain>
concept RecordOf = std::same_as<std::remove_const_t<Record>, Plain>;

// One list of member names per record, shared by the writer and the reader so
// that the two can never disagree about a name.

template <RecordOf<UserData::CarPort> Record, class Visit>
void ForEachField(Record& port, Visit& visit) {
    visit("pos", port.pos, kAnyWholeNumber);
    visit("carId", port.carId, kAnyWholeNumber);
}

template <RecordOf<UserData::CarBuyInfo> Record, class Visit>
void ForEachField(Record& info, Visit& visit) {
    visit("carId", info.carId, kAnyWholeNumber);
    visit("goldCount", info.goldCount, kNonNegative);
    visit("diamondCount", info.diamondCount, kNonNegative);
}

template <RecordOf<UserData> Record, class Visit>
void ForEachField(Record& record, Visit& visit) {
    visit("carLv", record.carLv, kFromOne);
    visit("diamond", record.diamond, kBalance);
    visit("gold", record.gold, kBalance);
    visit("gas", record.gas, kBalance);
    visit("curSelectCar", record.curSelectCar, kFromOne);
    visit("speedX2EndTime", record.speedX2EndTime, kNonNegative);
    visit("curLvId", record.curLvId, kFromOne);
    visit("offlineTime", record.offlineTime, kNonNegative);
    visit("nomoreGoldUseCount", record.nomoreGoldUseCount, kNonNegative);
    visit("nomoreGoldDay", record.nomoreGoldDay, kNonNegative);
    visit("gasEndTime", record.gasEndTime, kNonNegative);
    visit("gasAddTime", record.gasAddTime);
    visit("signDay", record.signDay, kNonNegative);
    visit("signCount", record.signCount, kNonNegative);
    visit("randDay", record.randDay, kNonNegative);
    visit("randCount", record.randCount, kNonNegative);
    visit("addRandCount", record.addRandCount, kNonNegative);
    visit("hasBuyFirst", record.hasBuyFirst);
    visit("guideStep", record.guideStep, kNonNegative);
    visit("newCarRewardCarId", record.newCarRewardCarId, kNonNegative);
    visit("carPortList", record.carPortList);
    visit("carBuyInfoList", record.carBuyInfoList);
    visit("waitingCarList", record.waitingCarList);
    visit("grantedPurchases", record.grantedPurchases);
}

class Writer {
public:
    template <class Record>
    static json ObjectOf(const Record& record) {
        Writer writer;
        ForEachField(record, writer);
        return std::move(writer.object_);
    }

    void operator()(const char* name, int value, const Allowed&) { object_[name] = value; }
    void operator()(const char* name, float value) { object_[name] = value; }
    void operator()(const char* name, bool value) { object_[name] = value; }
    void operator()(const char* name, const BigAmount& value, const Allowed&) { object_[name] = value.ToString(); }

    template <class Item>
    void operator()(const char* name, const std::vector<Item>& items) {
        json array = json::array();
        for (const Item& item : items) {
            if constexpr (std::same_as<Item, int> || std::same_as<Item, std::string>) {
                array.push_back(item);
            } else {
                array.push_back(ObjectOf(item));
            }
        }
        object_[name] = std::move(array);
    }

private:
    json object_ = json::object();
};

std::optional<int> Int32Of(const json& value) {
    constexpr auto kMin = std::numeric_limits<int>::min();
    constexpr auto kMax = std::numeric_limits<int>::max();
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(kMax)) return static_cast<int>(number);
    } else if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number >= kMin && number <= kMax) return static_cast<int>(number);
    }
    return std::nullopt;
}

std::optional<BigAmount> AmountOf(const json& value) {
    if (value.is_string()) return BigAmount::Parse(value.get_ref<const std::string&>());
    if (value.is_number_unsigned()) return BigAmount(value.get<std::uint64_t>());
    if (value.is_number_integer()) return BigAmount(value.get<std::int64_t>());
    // The parser can hold an integer longer than 64 bits only as a double; its
    // nearest double beats throwing the player's gold away.
    if (value.is_number_float()) {
        const double number = value.get<double>();
        if (std::isfinite(number) && std::trunc(number) == number) return BigAmount::FromDouble(number);
    }
    return std::nullopt;
}

/// The record's one fractional field counts seconds: from 0 to the largest float.
std::optional<float> SecondsOf(const json& value) {
    if (!value.is_number()) return std::nullopt;
    const double number = value.get<double>();
    if (!(number >= 0 && number <= std::numeric_limits<float>::max())) return std::nullopt;
    return static_cast<float>(number);
}

std::optional<bool> FlagOf(const json& value) {
    return value.is_boolean() ? std::optional(value.get<bool>()) : std::nullopt;
}

/// A stored value as a log line shows it. Arrays and objects are only named:
/// writing them out recurses as deep as they nest, and a tampered record may
/// nest them deeply enough to overflow the stack.
std::string Shown(const json& value) {
    if (value.is_array()) return "an array";
    if (value.is_object()) return "an object";
    constexpr std::size_t kLongest = 40;
    std::string text = value.dump();
    if (text.size() > kLongest) text = text.substr(0, kLongest) + "...";
    return text;
}

std::string Shown(int value) { return std::to_string(value); }
std::string Shown(bool value) { return value ? "true" : "false"; }
std::string Shown(const BigAmount& value) { return value.ToString(); }
std::string Shown(float value) {
    std::array<char, 32> text{};
    return {text.data(), std::to_chars(text.data(), text.data() + text.size(), value).ptr};
}

/// Fills a record from a JSON object. A member it cannot take keeps the
/// field's default (or the rule's value for a bad one), with one problem each.
class Reader {
public:
    template <class Record>
    static Record Read(const json& object, std::string path, std::vector<std::string>& problems) {
        Record record;
        Reader reader(object, std::move(path), problems);
        ForEachField(record, reader);
        return record;
    }

    void operator()(const char* name, int& field, const Allowed& allowed) {
        TakeWithLeast(name, field, allowed, Int32Of, "a 32-bit integer");
    }
    void operator()(const char* name, BigAmount& field, const Allowed& allowed) {
        TakeWithLeast(name, field, allowed, AmountOf, "a whole amount");
    }
    void operator()(const char* name, float& field) { Take(name, field, SecondsOf, "a number of seconds a float holds"); }
    void operator()(const char* name, bool& field) { Take(name, field, FlagOf, "true or false"); }

    template <class Item>
    void operator()(const char* name, std::vector<Item>& items) {
        const json* member = Member(name);
        if (!member) return;
        if (!member->is_array()) return SetBack(name, "is not an array", *member, "empty");
        std::vector<Item> read;
        read.reserve(member->size());
        for (std::size_t i = 0; i < member->size(); ++i) {
            const std::string where = path_ + name + "[" + std::to_string(i) + "]";
            const json& element = (*member)[i];
            if (std::optional<Item> item = ElementOf<Item>(element, where)) {
                read.push_back(std::move(*item));
            } else {
                problems_.push_back(where + " is not " + ElementKind<Item>() + " (" + Shown(element) +
                                    "); it is left out");
            }
        }
        items = std::move(read);
    }

private:
    Reader(const json& object, std::string path, std::vector<std::string>& problems)
        : object_(object), path_(std::move(path)), problems_(problems) {}

    /// A list holds records, car ids or transaction ids.
    template <class Item>
    std::optional<Item> ElementOf(const json& element, const std::string& where) {
        if constexpr (std::same_as<Item, int>) {
            return Int32Of(element);
        } else if constexpr (std::same_as<Item, std::string>) {
            return element.is_string() ? std::optional(element.get<std::string>()) : std::nullopt;
        } else {
            if (!element.is_object()) return std::nullopt;
            return Read<Item>(element, where + ".", problems_);
        }
    }
    template <class Item>
    static const char* ElementKind() {
        if constexpr (std::same_as<Item, int>) return "a 32-bit integer";
        if constexpr (std::same_as<Item, std::string>) return "a text";
        return "an object";
    }

    /// Null counts as missing, so an unwritable value (NaN is written as null) keeps the default.
    const json* Member(const char* name) const {
        const auto found = object_.find(name);
        return found == object_.end() || found->is_null() ? nullptr : &*found;
    }

    template <class Field, class Convert>
    void Take(const char* name, Field& field, Convert convert, const char* kind) {
        const json* member = Member(name);
        if (!member) return;
        if (const std::optional<Field> value = convert(*member)) {
            field = *value;
        } else {
            SetBack(name, std::string("is not ") + kind, *member, Shown(field));
        }
    }

    template <class Field, class Convert>
    void TakeWithLeast(const char* name, Field& field, const Allowed& allowed, Convert convert, const char* kind) {
        const json* member = Member(name);
        if (!member) return;
        const std::optional<Field> value = convert(*member);
        if (value && *value >= allowed.least) {
            field = *value;
            return;
        }
        if (allowed.whenBad) field = *allowed.whenBad;
        const std::string why = value ? "is below " + std::to_string(allowed.least) : std::string("is not ") + kind;
        SetBack(name, why, *member, Shown(field));
    }

    void SetBack(const char* name, const std::string& why, const json& stored, const std::string& readsAs) {
        problems_.push_back(path_ + name + " " + why + " (" + Shown(stored) + "); it reads as " + readsAs);
    }

    const json& object_;
    std::string path_;
    std::vector<std::string>& problems_;
};

std::optional<UserData> ReadRecord(std::string_view text, std::vector<std::string>& problems) {
    try {
        const json document = json::parse(QuoteOversizedNumbers(text));
        if (!document.is_object()) {
            problems.emplace_back("the record is not a JSON object");
            return std::nullopt;
        }
        return Reader::Read<UserData>(document, "", problems);
    } catch (const json::exception& failure) {
        problems.emplace_back(failure.what());
        return std::nullopt;
    }
}

}  // namespace

std::string ToJson(const UserData& record) { return Writer::ObjectOf(record).dump(); }

std::optional<UserData> UserDataFromJson(std::string_view text, std::vector<std::string>* problems) {
    std::vector<std::string> found;
    std::optional<UserData> record = ReadRecord(text, found);
    if (problems) problems->insert(problems->end(), found.begin(), found.end());
    return record;
}

}  // namespace data
