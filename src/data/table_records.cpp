/*
 * Turns a level's road and decoration text into the numeric layout. Both parts are parsed into
 * local containers while faults collect in one list, and the level is changed only if that list
 * ends up empty.
 */
#include "data/table_records.hpp"

#include "data/csv_records.hpp"

#include <array>
#include <utility>

namespace data {
namespace {

// Stops at the first bad piece, so a road reports at most one fault; codes already appended are
// dropped by the caller.
void DeriveRoad(const std::string& road, std::vector<int>& codes, std::vector<RecordFault>& faults) {
    if (road.empty()) {
        faults.push_back({"road", "the level has no road"});
        return;
    }
    for (std::string_view piece : SplitAt(road, '~')) {
        const std::optional<int> code = ParseCsvInteger(piece);
        if (!code) {
            faults.push_back({"road", "road code '" + std::string(piece) + "' is not an integer"});
            return;
        }
        codes.push_back(*code);
    }
}

/// A decoration "k~x~y": road index k, attach point x, component number y. Pieces after the third are ignored.
std::optional<std::array<int, 3>> ParseDecoration(std::string_view element) {
    const std::vector<std::string_view> pieces = SplitAt(element, '~');
    if (pieces.size() < 3) return std::nullopt;
    std::array<int, 3> numbers{};
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const std::optional<int> number = ParseCsvInteger(pieces[i]);
        if (!number) return std::nullopt;
        numbers[i] = *number;
    }
    return numbers;
}

void DeriveDecorations(const std::vector<std::string>& part, std::map<int, std::vector<int>>& decorations,
                       std::vector<RecordFault>& faults) {
    if (part.empty()) {
        faults.push_back({"part", "the level has no decorations"});
        return;
    }
    for (const std::string& element : part) {
        const std::optional<std::array<int, 3>> decoration = ParseDecoration(element);
        if (!decoration) {
            faults.push_back({"part", "decoration '" + element + "' is not three integers k~x~y"});
            // Unlike the road, parsing goes on, so each bad decoration gets its own fault.
            continue;
        }
        const auto [roadIndex, attachPoint, component] = *decoration;
        // The first use of an index creates its list. "2~1~7" followed by "2~3~4" gives index 2
        // the list 1, 7, 3, 4, so readers must step through it in pairs.
        std::vector<int>& list = decorations[roadIndex];
        list.push_back(attachPoint);
        list.push_back(component);
    }
}

}  // namespace

std::vector<RecordFault> DeriveLevelLayout(Level& level) {
    std::vector<RecordFault> faults;
    std::vector<int> codes;
    std::map<int, std::vector<int>> decorations;
    DeriveRoad(level.road, codes, faults);
    DeriveDecorations(level.part, decorations, faults);
    // Moving whole containers in replaces the old layout instead of adding to it, so a repeated
    // call does not duplicate entries.
    if (faults.empty()) {
        level.roadArr = std::move(codes);
        level.partDic = std::move(decorations);
    }
    return faults;
}

}  // namespace data
