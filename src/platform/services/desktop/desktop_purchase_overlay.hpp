#pragma once
// The desktop store's confirmation dialog on screen: the product's id and
// its price, with "Buy" (confirms) and "Cancel" (the player cancelled), over
// a dimmed screen that keeps the game's touches off until the player chose.
//
// A behaviour on a root object of its own, which becomes the dialog's
// canvas: it confirms the service's purchases from its Awake to its
// destruction. The service must outlive it. A dialog still open when the
// overlay goes is dropped unanswered, as a store closed mid-question would.

#include "platform/core/behaviour.hpp"
#include "platform/services/desktop/desktop_overlay_screen.hpp"
#include "platform/services/desktop/desktop_purchase_presenter.hpp"

namespace rt {

class Button;
class DesktopPurchaseService;
class Text;

class DesktopPurchaseOverlay final : public Behaviour, public DesktopPurchasePresenter {
public:
    explicit DesktopPurchaseOverlay(DesktopPurchaseService& store) : store_(store) {}

    bool IsShown() const { return overlay_.screen && overlay_.IsShown(); }
    const Text& ProductLabel() const { return *product_; }
    const Text& PriceLabel() const { return *price_; }
    Button& BuyButton() const { return *buyButton_; }
    Button& CancelButton() const { return *cancelButton_; }

    /// An earlier question still open is answered as cancelled first.
    void AskToConfirm(const Product& product, Answer answer) override;

    void Awake() override;
    void OnDestroy() override;

private:
    void Choose(bool confirmed);

    DesktopPurchaseService& store_;
    OverlayScreen overlay_;
    Text* product_ = nullptr;
    Text* price_ = nullptr;
    Button* buyButton_ = nullptr;
    Button* cancelButton_ = nullptr;
    Answer answer_;
};

}  // namespace rt
