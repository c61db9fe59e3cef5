#pragma once
#include <cstdint>
#include <cstdio>

#include "engine/runtime/RenderStats.h"

namespace qm::runner {

// What one frame cost: its wall time and what the renderer submitted.
struct FrameCost {
    double seconds = 0;
    unsigned drawCalls = 0;
    unsigned quads = 0;
    double fill = 0;  // in screens
};

// The runner's --stats file: one line per second of game time,
//   <game seconds> frame_ms=<mean> frame_ms_max=<max> draw_calls=<n> quads=<n> fill=<screens>
//   nodes=<n> textures=<n> texture_MB=<megabytes> texture_cpu_MB=<megabytes> rss_MB=<megabytes>
// (one line), the frame times over the second's frames, the rest as of its last frame;
// rss_MB is the process's resident memory.
class StatsWriter {
public:
    explicit StatsWriter(std::FILE* out) : out_(out) {}
    // After frame `frame` (60 a game second) was stepped and presented.
    void frameDone(uint64_t frame, const FrameCost& cost, const SceneFigures& scene);
    bool ok() const { return ok_; }

private:
    std::FILE* out_;
    double total_ = 0, longest_ = 0;
    unsigned frames_ = 0;
    bool ok_ = true;
};

}  // namespace qm::runner
