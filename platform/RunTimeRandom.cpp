/*
 * Advances the shared linear congruential state and returns its high 31 bits as the next value.
 */
#include "platform/RunTimeRandom.h"

namespace {

constexpr uint64_t kMultiplier = 0x0000015A00004E35;

} // namespace

uint64_t RunTimeRandom::State = RunTimeRandom::StartState;

int32_t RunTimeRandom::Next() {
    State = State * kMultiplier + 1;
    return int32_t(uint32_t(State >> 32) & 0x7FFFFFFF);
}
