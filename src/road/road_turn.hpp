#pragma once
// A quarter turn round the segment's pin. The template is the right-hand
// turn (pivot on the local +x side of the entry heading, local +y); a
// left-hand turn is the same copy mirrored through its x scale.

#include "road/road_object.hpp"

class PointIndexText;

class RoadTurn : public RoadObject {
public:
    static constexpr std::string_view PoolKind() { return "RoadTurn"; }
    static constexpr float kHalfTurnRadius = 8;

    /// True for the left-hand, mirrored version.
    bool isFlipped = false;
    /// The turn's number label, part of its own tree; it shows the turn's RoadCount.
    PointIndexText* RoadIndexText = nullptr;
    /// The centre-line radius of the arc.
    float radius = kHalfTurnRadius;

    RoadTypes GetRoadType() const override { return isFlipped ? RoadTypes::LeftHalfTurn : RoadTypes::RightHalfTurn; }
    float GetBaseRadius() const override { return radius; }
    void HideIndexPoint() override;
    void ChangeSortLayer(std::string_view layerName) override;
    void CleanUp() override;

    /// Mirrors the turn to its left-hand version, or back. Call it after the
    /// segment has been placed and scaled: it keeps the size of the scale.
    /// A mirrored scale moves the points to the other side but leaves their
    /// rotations alone, so the headings a car and the next segment read (end
    /// point, perfect point) are mirrored here as well, and the number label
    /// is kept readable.
    void SetFlip(bool flipped);

protected:
    void OnRoadCountChanged() override;

private:
    void MirrorHeadingsAndLabel();

    bool headingsMirrored_ = false;
};
