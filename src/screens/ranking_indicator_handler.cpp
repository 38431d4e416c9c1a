/*
 * Paints one row of the ranking list from the values handed in; nothing is remembered between
 * calls, so each call sets rank, picture, colours and fill afresh, and a part that is not set is
 * skipped.
 */
#include "screens/ranking_indicator_handler.hpp"

#include <string>

#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

void RankingIndicatorHandler::UpdateRanking(int rank, rt::Color textColor, const rt::SpriteRef& carSprite,
                                            float progress, rt::Color progressColor, rt::Color backingColor) {
    if (backing) backing->SetColor(backingColor);
    if (carIcon) carIcon->SetSprite(carSprite);
    if (rankingText) {
        rankingText->SetText(std::to_string(rank));
        rankingText->SetColor(textColor);
    }
    if (progressImage) {
        progressImage->SetColor(progressColor);
        progressImage->SetFillAmount(progress);
    }
}
