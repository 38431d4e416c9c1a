#pragma once
// Where the desktop store asks the player to confirm a purchase. An on-screen
// dialog implements this and answers when the player chooses; until one is
// installed, every purchase is confirmed at once.

#include <functional>

#include "platform/services/purchase_service.hpp"

namespace rt {

class DesktopPurchasePresenter {
public:
    using Answer = std::function<void(bool confirmed)>;
    virtual ~DesktopPurchasePresenter() = default;

    /// Calls `answer` once, now or later, with the player's choice.
    virtual void AskToConfirm(const Product& product, Answer answer) = 0;
};

/// The presenter of a game without a window: logs the purchase and confirms it.
class ConfirmingPurchasePresenter final : public DesktopPurchasePresenter {
public:
    void AskToConfirm(const Product& product, Answer answer) override;
};

}  // namespace rt
