#pragma once
#include <cstdint>

namespace qm {

// The one random source of the game, seedable so that runs repeat exactly.
namespace random {

void seed(uint32_t value);
uint32_t next();
// Unsigned modulo over `count` choices; 0 choices gives 0.
uint32_t choice(uint32_t count);
// Uniform in [0, 1).
float unit();
// Uniform in [-1, 1).
float minusOneToOne();

}  // namespace random
}  // namespace qm
