#pragma once
// The number label of a turn: the turn's place in the race, standing on the
// road. Cars that pass its trigger areas read the segment through it.

#include <string_view>

#include "foundation/base_behaviour.hpp"

namespace rt {
class WorldText;
}  // namespace rt

class RoadObject;

class PointIndexText : public Quorvane::BaseBehaviour {
public:
    // Parts of the turn's own tree (the turn itself its root), set by its template.
    rt::WorldText* text = nullptr;
    RoadObject* Road = nullptr;

    int Index() const { return index_; }
    /// Shows the number.
    void SetIndex(int index);
    /// The label's opacity; colour otherwise unchanged.
    void SetAlpha(float alpha);

    /// Stops the label's running animations.
    void Reset();
    void ChangeSortingLayer(std::string_view sortingLayer);

private:
    int index_ = 0;
};
