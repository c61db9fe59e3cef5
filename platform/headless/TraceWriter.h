#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace qm::runner {

// Writes trace events as `<seconds with 3 decimals> <kind> <details>`, stamped with the
// runner's frame clock.
class TraceWriter {
public:
    // `out` stays owned by the caller.
    explicit TraceWriter(std::FILE* out) : out_(out) {}

    void setFrame(uint64_t frame) { frame_ = frame; }
    uint64_t frame() const { return frame_; }
    double seconds() const { return double(frame_) / 60.0; }

    void event(std::string_view kind, std::string_view details);
    // Makes qm::trace and qm::log write here (log lines as `log "tag: text"`).
    void install();
    void uninstall();

    unsigned missingAssets() const { return missingAssets_; }
    // False once a write failed (disk full, closed pipe).
    bool ok() const { return ok_; }

    static std::string line(uint64_t frame, std::string_view kind, std::string_view details);

private:
    std::FILE* out_;
    uint64_t frame_ = 0;
    unsigned missingAssets_ = 0;
    bool ok_ = true;
    int logSink_ = 0;
};

}  // namespace qm::runner
