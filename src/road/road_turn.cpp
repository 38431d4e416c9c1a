#include "road/road_turn.hpp"

#include <cmath>

#include "platform/core/object.hpp"
#include "race/point_index_text.hpp"

void RoadTurn::HideIndexPoint() {
    if (RoadIndexText) RoadIndexText->SetAlpha(0);
}

void RoadTurn::ChangeSortLayer(std::string_view layerName) {
    RoadObject::ChangeSortLayer(layerName);
    if (RoadIndexText) RoadIndexText->ChangeSortingLayer(layerName);
}

void RoadTurn::CleanUp() {
    if (RoadIndexText) RoadIndexText->Reset();
    RoadObject::CleanUp();
}

void RoadTurn::OnRoadCountChanged() {
    if (RoadIndexText) RoadIndexText->SetIndex(RoadCount());
}

void RoadTurn::SetFlip(bool flipped) {
    isFlipped = flipped;
    const rt::Vec3 scale = GetObject().LocalScale();
    const float x = std::abs(scale.x);
    GetObject().SetLocalScale({flipped ? -x : x, std::abs(scale.y), std::abs(scale.z)});
    if (headingsMirrored_ != flipped) MirrorHeadingsAndLabel();
    headingsMirrored_ = flipped;
}

void RoadTurn::MirrorHeadingsAndLabel() {
    // The mirrored scale carries the points' positions over but not their
    // rotations: the exit heading must turn the other way by hand.
    rt::Object& endPoint = GetEndPoint();
    endPoint.SetLocalRotation(-endPoint.LocalRotation());
    if (rt::Object& perfectPoint = GetPerfectPoint(); &perfectPoint != &endPoint) {
        perfectPoint.SetLocalRotation(-perfectPoint.LocalRotation());
    }
    // A mirrored number would not read: the label mirrors back.
    if (RoadIndexText) {
        rt::Object& label = RoadIndexText->GetObject();
        const rt::Vec3 labelScale = label.LocalScale();
        label.SetLocalScale({-labelScale.x, labelScale.y, labelScale.z});
    }
}
