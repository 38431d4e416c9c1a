#include "data/speed_x2.hpp"

#include "data/user_data.hpp"

namespace data {

void EndSpeedX2WhenDue(UserData& record, int nowSecond) {
    if (record.speedX2EndTime > 0 && record.speedX2EndTime <= nowSecond) record.speedX2EndTime = 0;
}

}  // namespace data
