#pragma once
// The named sorting layers of a world's pictures, bottom to top. A renderer
// keeps the id of its layer; the order can be changed later without the ids
// changing meaning.
//
// The game's order, bottom to top:
//   Background, Default, Road, Shadow, Car, OverRoad, OverCar, Effects, Foreground
// Cars draw over the road they drive on. Where the road crosses itself the
// upper level ("OverRoad") draws over the lower level's cars, and the cars up
// there ("OverCar") over everything below; shadows lie on the lower road
// under any car. Effects (confetti, sparks) cover every car, and the
// foreground covers the effects. Pictures nobody gave a layer ("Default")
// sit on the background, under the road.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class SortingLayers {
public:
    static constexpr int kDefaultId = 0;

    /// The game's order above.
    SortingLayers();

    /// The id of the layer of that name; an unknown name gives Default's id,
    /// logged once per name.
    int IdOf(std::string_view name);
    /// "Default" for an unknown id.
    const std::string& NameOf(int id) const;
    /// The layer's place from the bottom (0 is drawn first); an id not in the
    /// order sorts as Default does.
    int RankOf(int id) const;

    /// Replaces the order, bottom to top. Names met before keep their ids;
    /// "Default" goes at the bottom unless it is listed.
    void SetOrder(const std::vector<std::string>& bottomToTop);
    /// The layer names in drawing order, bottom to top.
    std::vector<std::string> Order() const;

private:
    static constexpr int kUnranked = -1;

    int Find(std::string_view name) const;

    std::vector<std::string> names_;  // by id
    std::vector<int> ranks_;          // by id; kUnranked when not in the order
    std::vector<std::string> warned_;  // unknown names already logged
};

}  // namespace rt
