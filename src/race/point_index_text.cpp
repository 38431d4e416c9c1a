/*
 * Shows a turn's number and fades, layers or stills its label; a missing text or tile is skipped.
 */
#include "race/point_index_text.hpp"

#include <string>

#include "platform/core/tweens.hpp"
#include "platform/render/world_text.hpp"

void PointIndexText::SetIndex(int index) {
    index_ = index;
    if (text) text->SetText(std::to_string(index));
}

void PointIndexText::SetAlpha(float alpha) {
    // The cast gives both list entries one pointer type, which the braced list needs.
    for (rt::Renderer* picture : {static_cast<rt::Renderer*>(text), tile}) {
        if (!picture) continue;
        rt::Color color = picture->GetColor();
        color.a = alpha;
        picture->SetColor(color);
    }
}

void PointIndexText::Reset() {
    rt::Tweens& tweens = rt::Tweens::Of(GetWorld());
    // Tweens belong to objects, so the text's own object is stopped as well.
    tweens.StopAll(GetObject());
    if (text) tweens.StopAll(text->GetObject());
}

void PointIndexText::ChangeSortingLayer(std::string_view sortingLayer) {
    if (text) text->SetSortingLayerName(sortingLayer);
}
