/*
 * Starts each use with the arrows hidden and the force flag cleared, and moves the arrows' sprites
 * along when the road level changes.
 */
#include "road/road_straight.hpp"

#include "platform/core/object.hpp"
#include "platform/render/sprite_renderer.hpp"

void RoadStraight::Init() {
    RoadObject::Init();
    if (arrows) arrows->SetActive(false);
    hasForce_ = false;
}

void RoadStraight::ChangeSortLayer(std::string_view layerName) {
    RoadObject::ChangeSortLayer(layerName);
    for (rt::SpriteRenderer* arrow : arrowSprites) arrow->SetSortingLayerName(layerName);
}
