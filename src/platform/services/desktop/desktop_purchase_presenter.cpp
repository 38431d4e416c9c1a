/*
 * Confirms a purchase as soon as it is asked about, after logging it.
 */
#include "platform/services/desktop/desktop_purchase_presenter.hpp"

#include <fmt/format.h>

#include "platform/system/log.hpp"

namespace rt {

void ConfirmingPurchasePresenter::AskToConfirm(const Product& product, Answer answer) {
    Log::Info(fmt::format("(DESKTOP STORE) Confirming the purchase of \"{}\" for {}", product.definition.id,
                          product.localizedPrice));
    // Runs inside this call, before the store gets control back.
    answer(true);
}

}  // namespace rt
