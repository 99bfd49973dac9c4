#include "sim/level_scaling.h"

#include <algorithm>

namespace ombrel::sim {

namespace {

FP Saturate(FP value) {
    return std::clamp(value, -kScaledStatLimit, kScaledStatLimit);
}

// Applies `steps` compounding steps of +10 %, truncating each; stops early once the value is fixed
// or saturated, which gives the same bits as running every step would.
FP CompoundTenths(FP value, std::int64_t steps) {
    value = Saturate(value);
    for (std::int64_t i = 0; i < steps; ++i) {
        const FP next = Saturate(value + value * lockstep::fp::_0_10);
        if (next == value) break;
        value = next;
    }
    return value;
}

}  // namespace

FP ScaleCreationStat(FP initValue, std::int64_t level) {
    if (initValue == lockstep::fp::Zero) return initValue;
    return CompoundTenths(initValue, level > 1 ? level - 1 : 0);
}

FP ScaleRuntimeStat(FP value, std::int64_t level) {
    if (static_cast<std::int32_t>(value.Raw() >> FP::kFractionBits) == 0) return lockstep::fp::Zero;
    if (level < 2) return value;
    return CompoundTenths(value, level - 1);
}

std::int32_t ScaleCreationStat(std::int32_t initValue, std::int64_t level) {
    const FP scaled = ScaleCreationStat(FP::FromInt(initValue), level);
    return static_cast<std::int32_t>(scaled.Raw() >> FP::kFractionBits);
}

std::int32_t CappedLevel(std::int64_t level, std::int32_t maxLevel, bool capped) {
    if (capped && level > maxLevel) level = maxLevel;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(level, 1, INT32_MAX));
}

}  // namespace ombrel::sim
