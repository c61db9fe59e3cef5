/*
 * Adds up frame times and prints a line whenever the frame number is a multiple of 60. The mean
 * and maximum cover the frames since the previous line, while resident memory is read at the
 * moment of printing.
 */
#include "platform/headless/StatsWriter.h"

#include <unistd.h>

#include <algorithm>

namespace qm::runner {

namespace {

// Resident memory of this process, 0 where the kernel does not tell.
double residentMegabytes() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    unsigned long size = 0, resident = 0;
    int got = std::fscanf(f, "%lu %lu", &size, &resident);
    std::fclose(f);
    if (got != 2) return 0;
    // The second statm field counts pages, so 25600 pages of 4096 bytes give 100 MB.
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

}  // namespace

void StatsWriter::frameDone(uint64_t frame, const FrameCost& cost, const SceneFigures& scene) {
    total_ += cost.seconds;
    longest_ = std::max(longest_, cost.seconds);
    ++frames_;
    if (frame % 60 != 0) return;
    int n = std::fprintf(out_,
                         "%.3f frame_ms=%.3f frame_ms_max=%.3f draw_calls=%u quads=%u fill=%.3f "
                         "nodes=%zu textures=%zu texture_MB=%.1f texture_cpu_MB=%.1f rss_MB=%.1f\n",
                         double(frame) / 60.0, total_ / frames_ * 1000.0, longest_ * 1000.0,
                         cost.drawCalls, cost.quads, cost.fill, scene.nodes, scene.textures,
                         scene.textureMegabytes, scene.textureCpuMegabytes, residentMegabytes());
    ok_ = ok_ && n > 0;
    // Without this the next line would still average in the frames just reported.
    total_ = longest_ = 0;
    frames_ = 0;
}

}  // namespace qm::runner
