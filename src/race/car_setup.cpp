/*
 * Loads the picture when first asked; a load that gave null is tried again on the next call.
 */
#include "race/car_setup.hpp"

#include "race/car_image.hpp"

const rt::SpriteRef& CarSetup::Image() {
    if (!image) image = LoadCarImage(skinId);
    return image;
}
