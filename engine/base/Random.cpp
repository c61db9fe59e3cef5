#include "engine/base/Random.h"

namespace qm::random {

namespace {
// xorshift32 keeps the whole state in one word, so a seed fully determines a run.
uint32_t state = 0x9E3779B9u;
}

void seed(uint32_t value) { state = value ? value : 0x9E3779B9u; }

uint32_t next() {
    uint32_t x = state;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    state = x;
    return x;
}

uint32_t choice(uint32_t count) { return count ? next() % count : 0; }

float unit() { return float(next() >> 8) / float(1u << 24); }

float minusOneToOne() { return unit() * 2.0f - 1.0f; }

}  // namespace qm::random
