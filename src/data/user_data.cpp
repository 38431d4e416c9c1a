#include "data/user_data.hpp"

#include <nlohmann/json.hpp>

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <utility>

namespace data {
namespace {

using nlohmann::json;
using Quorvane::BigAmount;

template <class Record, class Plain>
concept RecordOf = std::same_as<std::remove_const_t<Record>, Plain>;

// One list of member names per record, shared by the writer and the reader so
// that the two can never disagree about a name.

template <RecordOf<UserData::CarPort> Record, class Visit>
void ForEachField(Record& port, Visit& visit) {
    visit("pos", port.pos);
    visit("carId", port.carId);
}

template <RecordOf<UserData::CarBuyInfo> Record, class Visit>
void ForEachField(Record& info, Visit& visit) {
    visit("carId", info.carId);
    visit("goldCount", info.goldCount);
    visit("diamondCount", info.diamondCount);
}

template <RecordOf<UserData> Record, class Visit>
void ForEachField(Record& record, Visit& visit) {
    visit("carLv", record.carLv);
    visit("diamond", record.diamond);
    visit("gold", record.gold);
    visit("gas", record.gas);
    visit("curSelectCar", record.curSelectCar);
    visit("speedX2EndTime", record.speedX2EndTime);
    visit("curLvId", record.curLvId);
    visit("offlineTime", record.offlineTime);
    visit("nomoreGoldUseCount", record.nomoreGoldUseCount);
    visit("nomoreGoldDay", record.nomoreGoldDay);
    visit("gasEndTime", record.gasEndTime);
    visit("gasAddTime", record.gasAddTime);
    visit("signDay", record.signDay);
    visit("signCount", record.signCount);
    visit("randDay", record.randDay);
    visit("randCount", record.randCount);
    visit("addRandCount", record.addRandCount);
    visit("hasBuyFirst", record.hasBuyFirst);
    visit("guideStep", record.guideStep);
    visit("carPortList", record.carPortList);
    visit("carBuyInfoList", record.carBuyInfoList);
}

class Writer {
public:
    template <class Record>
    static json ObjectOf(const Record& record) {
        Writer writer;
        ForEachField(record, writer);
        return std::move(writer.object_);
    }

    void operator()(const char* name, int value) { object_[name] = value; }
    void operator()(const char* name, float value) { object_[name] = value; }
    void operator()(const char* name, bool value) { object_[name] = value; }
    void operator()(const char* name, const BigAmount& value) { object_[name] = value.ToString(); }

    template <class Item>
    void operator()(const char* name, const std::vector<Item>& items) {
        json array = json::array();
        for (const Item& item : items) array.push_back(ObjectOf(item));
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
    // nearest double beats throwing the player's record away.
    if (value.is_number_float()) {
        const double number = value.get<double>();
        if (std::isfinite(number) && std::trunc(number) == number) return BigAmount::FromDouble(number);
    }
    return std::nullopt;
}

/// Fills a record from a JSON object, keeping the first problem it meets.
class Reader {
public:
    template <class Record>
    static Record Read(const json& object, std::string path, std::string& problem) {
        Record record;
        Reader reader(object, std::move(path));
        ForEachField(record, reader);
        problem = std::move(reader.problem_);
        return record;
    }

    void operator()(const char* name, int& field) {
        Take(name, field, Int32Of, "a 32-bit integer");
    }
    void operator()(const char* name, float& field) {
        Take(name, field, [](const json& v) { return v.is_number() ? std::optional(v.get<float>()) : std::nullopt; },
             "a number");
    }
    void operator()(const char* name, bool& field) {
        Take(name, field, [](const json& v) { return v.is_boolean() ? std::optional(v.get<bool>()) : std::nullopt; },
             "true or false");
    }
    void operator()(const char* name, BigAmount& field) {
        Take(name, field, AmountOf, "a whole amount");
    }

    template <class Item>
    void operator()(const char* name, std::vector<Item>& items) {
        const json* member = Member(name);
        if (!member) return;
        if (!member->is_array()) return Fail(path_ + name + " is not an array");
        std::vector<Item> read;
        read.reserve(member->size());
        for (std::size_t i = 0; i < member->size(); ++i) {
            const std::string where = path_ + name + "[" + std::to_string(i) + "]";
            const json& element = (*member)[i];
            if (!element.is_object()) return Fail(where + " is not an object");
            std::string problem;
            read.push_back(Read<Item>(element, where + ".", problem));
            if (!problem.empty()) return Fail(std::move(problem));
        }
        items = std::move(read);
    }

private:
    Reader(const json& object, std::string path) : object_(object), path_(std::move(path)) {}

    /// Null counts as missing, so an unwritable value (NaN is written as null) keeps the default.
    const json* Member(const char* name) const {
        const auto found = object_.find(name);
        return found == object_.end() || found->is_null() ? nullptr : &*found;
    }

    template <class Field, class Convert>
    void Take(const char* name, Field& field, Convert convert, const char* expected) {
        const json* member = Member(name);
        if (!member) return;
        if (auto value = convert(*member)) {
            field = std::move(*value);
        } else {
            Fail(path_ + name + " is not " + expected + ": " + member->dump());
        }
    }

    void Fail(std::string problem) {
        if (problem_.empty()) problem_ = std::move(problem);
    }

    const json& object_;
    std::string path_;
    std::string problem_;
};

std::optional<UserData> Failed(std::string* error, std::string reason) {
    if (error) *error = std::move(reason);
    return std::nullopt;
}

}  // namespace

std::string ToJson(const UserData& record) { return Writer::ObjectOf(record).dump(); }

std::optional<UserData> UserDataFromJson(std::string_view text, std::string* error) {
    json document;
    try {
        document = json::parse(text.begin(), text.end());
    } catch (const json::parse_error& problem) {
        return Failed(error, problem.what());
    }
    if (!document.is_object()) return Failed(error, "the record is not a JSON object");
    std::string problem;
    UserData record = Reader::Read<UserData>(document, "", problem);
    if (!problem.empty()) return Failed(error, std::move(problem));
    return record;
}

}  // namespace data
