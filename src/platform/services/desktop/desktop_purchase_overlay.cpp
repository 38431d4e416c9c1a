/*
 * Asks about one purchase at a time and holds the store's answer callback until a button is
 * pressed. Both buttons end in Choose, which hides the dialog and passes the choice on. Awake
 * registers with the store last, when the labels that AskToConfirm fills exist.
 */
#include "platform/services/desktop/desktop_purchase_overlay.hpp"

#include <utility>

#include "platform/ui/button.hpp"
#include "platform/services/desktop/desktop_purchase_service.hpp"
#include "platform/ui/text.hpp"

namespace rt {
namespace {

constexpr Vec2 kPanelSize{900, 800};
constexpr Vec2 kTitlePosition{0, 290};
constexpr Vec2 kProductPosition{0, 130};
constexpr Vec2 kPricePosition{0, -20};
// Buttons are 380 wide, so centres at -210 and 210 leave 420 - 380 = 40 between them.
constexpr Vec2 kBuyPosition{-210, -270};
constexpr Vec2 kCancelPosition{210, -270};
constexpr int kTitleFontSize = 64;
constexpr int kProductFontSize = 56;
constexpr int kPriceFontSize = 110;

}  // namespace

void DesktopPurchaseOverlay::Awake() {
    overlay_ = BuildOverlayScreen(GetObject(), kPanelSize);
    AddOverlayLabel(overlay_, "Title", kTitlePosition, kTitleFontSize).SetText("Confirm purchase");
    product_ = &AddOverlayLabel(overlay_, "Product", kProductPosition, kProductFontSize);
    price_ = &AddOverlayLabel(overlay_, "Price", kPricePosition, kPriceFontSize);
    buyButton_ = &AddOverlayButton(overlay_, "Buy", kBuyPosition);
    buyButton_->onClick.Add(*this, [this] { Choose(true); });
    cancelButton_ = &AddOverlayButton(overlay_, "Cancel", kCancelPosition);
    cancelButton_->onClick.Add(*this, [this] { Choose(false); });
    store_.SetPresenter(this);
}

void DesktopPurchaseOverlay::OnDestroy() { store_.SetPresenter(nullptr); }

void DesktopPurchaseOverlay::AskToConfirm(const Product& product, Answer answer) {
    // Has to come before the new texts and answer are set, since Choose hides the dialog and takes
    // the stored answer.
    if (answer_) Choose(false);
    product_->SetText(product.definition.id);
    price_->SetText(product.localizedPrice);
    answer_ = std::move(answer);
    overlay_.Show();
}

// The dialog is gone before the store hears the answer, so the answer may ask again.
void DesktopPurchaseOverlay::Choose(bool confirmed) {
    overlay_.Hide();
    // The exchange empties answer_ before the call, so each question is answered once and a press
    // with none open does nothing.
    if (Answer answer = std::exchange(answer_, nullptr)) answer(confirmed);
}

}  // namespace rt
