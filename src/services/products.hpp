#pragma once
// The diamond packs sold in the shop, as the app store knows them. The shop
// table lists the same ids in the same order: its first row is the first-pay
// pack.

#include <array>
#include <string>

#include "platform/services/purchase_service.hpp"

struct ProductDescription {
    std::string ID;
    rt::ProductType type = rt::ProductType::Consumable;

    operator const std::string&() const { return ID; }
};

struct Products {
    static inline const ProductDescription FIRST_PAY{"tallomir_first_pay"};
    static inline const ProductDescription PAY_ITEM1{"tallomir_pay_item_1"};
    static inline const ProductDescription PAY_ITEM2{"tallomir_pay_item_2"};
    static inline const ProductDescription PAY_ITEM3{"tallomir_pay_item_3"};
    static inline const ProductDescription PAY_ITEM4{"tallomir_pay_item_4"};

    /// In declaration order, the shop table's order.
    static const std::array<const ProductDescription*, 5>& All() {
        static const std::array<const ProductDescription*, 5> all{&FIRST_PAY, &PAY_ITEM1, &PAY_ITEM2, &PAY_ITEM3,
                                                                  &PAY_ITEM4};
        return all;
    }
};
