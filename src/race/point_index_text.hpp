#pragma once
// The number label of a turn: the turn's place in the race, on a tile
// standing on the road. Cars that pass its trigger areas read the segment
// through it.

#include <string_view>

#include "foundation/base_behaviour.hpp"

namespace rt {
class Renderer;
class WorldText;
}  // namespace rt

class RoadObject;

class PointIndexText : public Quorvane::BaseBehaviour {
public:
    // Parts of the turn's own tree (the turn itself its root), set by its template.
    rt::WorldText* text = nullptr;
    /// The tile under the number; it shows and hides with it.
    rt::Renderer* tile = nullptr;
    RoadObject* Road = nullptr;

    int Index() const { return index_; }
    /// Shows the number.
    void SetIndex(int index);
    /// The opacity of the number and its tile; colours otherwise unchanged.
    void SetAlpha(float alpha);

    /// Stops the label's running animations.
    void Reset();
    void ChangeSortingLayer(std::string_view sortingLayer);

private:
    int index_ = 0;
};
