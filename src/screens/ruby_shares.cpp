#include "screens/ruby_shares.hpp"

#include <algorithm>
#include <cmath>

#include "platform/system/log.hpp"

namespace RubyShares {

namespace {
constexpr double kRubiesPerIcon = 15;
constexpr double kIconsForASmallAward = 10;
// Above one so that truncating still leaves one icon for an award smaller
// than a single icon's worth.
constexpr double kFewestIcons = 1.1;
}  // namespace

double RubiesPerIcon(double award) {
    if (award / kRubiesPerIcon >= kIconsForASmallAward) return kRubiesPerIcon;
    return std::max(award / kIconsForASmallAward, 1.0);
}

unsigned IconCount(double award, double rubiesPerIcon, unsigned maxIcons) {
    const double icons = std::max(award / rubiesPerIcon, kFewestIcons);
    // A zero or NaN rubiesPerIcon makes icons infinite or NaN; both end at the cap.
    if (!(icons < maxIcons)) return maxIcons;
    return static_cast<unsigned>(icons);
}

std::vector<double> Split(double award, unsigned iconCount) {
    if (iconCount == 0) {
        rt::Log::Warning("RubyShares: an award split among no icons shows no flight");
        return {};
    }
    const double evenShare = award / iconCount;
    const double iconsWithOneMore = std::fmod(award, iconCount);
    std::vector<double> shares(iconCount, evenShare);
    for (unsigned icon = 0; icon < iconCount && icon < iconsWithOneMore; ++icon) shares[icon] += 1;
    return shares;
}

int CounterStep(double share) { return static_cast<int>(share); }

}  // namespace RubyShares
