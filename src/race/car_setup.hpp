#pragma once
// Which car races and what it wears: the car's own id (handling), the id of
// the car whose picture and decorations it shows, and its template family.

#include "platform/render/graphics.hpp"
#include "race/car_types.hpp"

struct CarSetup {
    CarTypes Type = CarTypes::NormalCar;
    int Id = 1;
    int skinId = 1;

    /// The skin's picture, loaded on first use and kept.
    const rt::SpriteRef& Image();
    /// Forgets the kept picture, so that a changed skinId shows.
    void ForgetImage() { image.reset(); }

private:
    rt::SpriteRef image;
};
