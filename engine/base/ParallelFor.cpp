#include "engine/base/ParallelFor.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace qm {

void parallelFor(int count, const std::function<void(int)>& job) {
#if defined(__EMSCRIPTEN__)
    // The browser build has no threads (they would need a cross-origin isolated page).
    for (int i = 0; i < count; ++i) job(i);
#else
    const int hardware = int(std::max(1u, std::thread::hardware_concurrency()));
    const int threads = std::min({count, hardware, kMaxParallelThreads});
    std::atomic<int> next{0};
    auto work = [&] {
        for (int i = next++; i < count; i = next++) job(i);
    };
    std::vector<std::thread> helpers;
    for (int t = 1; t < threads; ++t) helpers.emplace_back(work);
    work();
    for (std::thread& h : helpers) h.join();
#endif
}

}  // namespace qm
