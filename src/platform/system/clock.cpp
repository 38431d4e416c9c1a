/*
 * Derives local and UTC time from the system clock, or from one fixed reading when set, and adds
 * the same offset to both; elapsed time comes from the steady clock and ignores both the fixed
 * reading and the offset.
 */
#include "platform/system/clock.hpp"

#include <chrono>
#include <ctime>

namespace rt {
namespace {

std::optional<double>& FixedLocalSeconds() {
    static std::optional<double> fixed;
    return fixed;
}

double& OffsetSeconds() {
    static double offset = 0;
    return offset;
}

/// How far the local clock runs ahead of UTC at the given instant, in seconds.
long LocalUtcOffset(std::time_t instant) {
    std::tm local{};
#if defined(_WIN32)
    localtime_s(&local, &instant);
    // _mkgmtime reads the local fields as if they were UTC, so the difference is the zone's
    // offset: at UTC+2, 14:00 local against 12:00 UTC gives 7200.
    return static_cast<long>(_mkgmtime(&local) - instant);
#else
    localtime_r(&instant, &local);
    return local.tm_gmtoff;
#endif
}

}  // namespace

namespace {

// A fixed reading is already local time, so no zone offset is added to it.
double DeviceLocalSeconds() {
    if (const auto& fixed = FixedLocalSeconds()) return *fixed;
    auto now = std::chrono::system_clock::now();
    double utcSeconds = std::chrono::duration<double>(now.time_since_epoch()).count();
    return utcSeconds + static_cast<double>(LocalUtcOffset(std::chrono::system_clock::to_time_t(now)));
}

}  // namespace

double Clock::LocalSecondsSince1970() { return DeviceLocalSeconds() + OffsetSeconds(); }

double Clock::UtcSecondsSince1970() {
    if (const auto& fixed = FixedLocalSeconds()) return *fixed + OffsetSeconds();
    auto now = std::chrono::system_clock::now();
    return std::chrono::duration<double>(now.time_since_epoch()).count() + OffsetSeconds();
}

void Clock::SetForTests(std::optional<double> localSeconds) { FixedLocalSeconds() = localSeconds; }

void Clock::SetOffset(double seconds) { OffsetSeconds() = seconds; }

double Clock::Offset() { return OffsetSeconds(); }

double Clock::RealtimeSinceStartup() {
    // The start is taken before the second reading below, so even the first call cannot give a
    // negative result.
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace rt
