#pragma once
#include <functional>

namespace qm {

// No more threads than this work at once, whatever the machine has: a phone shares its cores
// with the system and the GPU driver.
inline constexpr int kMaxParallelThreads = 8;

// Calls `job(0)` to `job(count - 1)`, each once, spread over up to the hardware's threads
// (at most kMaxParallelThreads, the calling thread among them), and returns when all are done.
// The jobs must not touch shared state: no logging, no trace, no reference counting.
void parallelFor(int count, const std::function<void(int)>& job);

}  // namespace qm
