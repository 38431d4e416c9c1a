#pragma once
// The car templates, one per car family. Every car is the same tree:
//
//   <family name>        tag "Car", layer "Car": Car, Rigidbody2D (dynamic,
//                        no gravity, rotation locked until the first hold),
//                        one solid box collider that walls and other cars
//                        bump and that sets off the road's triggers
//     shadow, body       the car's picture twice: a faint silhouette and the car
//     decorations/body1..4, decorations/trail1..3   skin decorations, hidden
//     smoke, burningSmoke, burning                  particle emitters
//     leftWheel, rightWheel                         where the tyre marks run
//     rope (picture, shadow[, lightning])           the rope
//     pointer, name                                 player marker, driver name
//
// The families differ in the smoke's colour, the lightning rope of the
// LightningCar and the rainbow tint of the RainbowCar; the template's object
// name is the pool kind the cars of that family are taken by.

#include <vector>

#include "platform/core/template.hpp"
#include "race/car_types.hpp"

struct CarTemplates {
    CarTypes Type = CarTypes::NormalCar;
    rt::Template Template;
};

rt::Template CarTemplate(CarTypes type);
/// One per family, in CarTypes order.
std::vector<CarTemplates> MakeCarTemplates();
