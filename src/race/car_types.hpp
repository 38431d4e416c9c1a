#pragma once
// The car families: each has a car template of its own (picture effects,
// rope). The values are the car table's `carType` column.

enum class CarTypes {
    NormalCar = 0,
    LightningCar = 1,
    PinkCar = 2,
    RetroCar = 3,
    RainbowCar = 4,
    NeonCar = 5,
};
