/*
 * Compares a file's byte count with the limit for its kind and logs an error when it is over;
 * stopping the read is left to the caller.
 */
#include "engine/base/FileLimits.h"

#include "engine/base/Log.h"

namespace qm::files {

bool withinLimit(std::uint64_t bytes, FileKind kind, const std::string& path) {
    const FileLimit& limit = limitFor(kind);
    // The limit is inclusive: a file of exactly maxBytes passes.
    if (bytes <= limit.maxBytes) return true;
    log::error("files", log::format("%s is %llu bytes, over the %.*s limit of %llu bytes; it is "
                                    "not read",
                                    path.c_str(), static_cast<unsigned long long>(bytes),
                                    int(limit.name.size()), limit.name.data(),
                                    static_cast<unsigned long long>(limit.maxBytes)));
    return false;
}

}  // namespace qm::files
