/*
 * Holds files::readAll to the size limit of the FileKind it is given. Regular files have a size
 * that can be checked before reading, while a pipe shows its size only as the bytes arrive, so
 * each gets its own test. The limits come from files::limitFor, so the cases follow them when they
 * change. The cases of a test share one path and one log, and both are cleared before each case.
 */
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/base/Files.h"
#include "tests/engine/ServicesFixture.h"

namespace qm::test {
namespace {

using FileLimits = ServicesTest;
using files::FileKind;

TEST_F(FileLimits, AFileIsMeasuredBeforeItIsReadAndRefusedWholeOverItsKindsLimit) {
    const std::uint64_t index = files::limitFor(FileKind::AtlasIndex).maxBytes;
    // The kind decides, not the size alone: index + 1 bytes are refused as an AtlasIndex but read
    // as a Picture. The picture limit must therefore lie above the index limit and below 512 MB.
    const struct {
        const char* what;
        FileKind kind;
        std::uint64_t bytes;
        bool read;
    } cases[] = {
        {"empty", FileKind::AtlasIndex, 0, true},
        {"at the limit", FileKind::AtlasIndex, index, true},
        {"a byte over", FileKind::AtlasIndex, index + 1, false},
        {"512 MB", FileKind::AtlasIndex, 512u << 20, false},
        {"an index's size as a picture", FileKind::Picture, index + 1, true},
        {"512 MB as a picture", FileKind::Picture, 512u << 20, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log_.clear();
        const std::string file = path("index");
        std::filesystem::remove(file);
        // Sparse: only the last byte is written.
        {
            std::ofstream out(file, std::ios::binary);
            // Zero is kept out because c.bytes - 1 is unsigned and would wrap round; opening the
            // stream already leaves an empty file.
            if (c.bytes > 0) {
                out.seekp(std::streamoff(c.bytes - 1));
                out.put('x');
            }
        }
        ASSERT_EQ(std::filesystem::file_size(file), c.bytes);
        // Cleared so that an EFBIG left by the case before cannot pass for this one's.
        errno = 0;
        const auto text = files::readAll(file, c.kind);
        EXPECT_EQ(text.has_value(), c.read);
        if (c.read) {
            ASSERT_TRUE(text);
            EXPECT_EQ(text->size(), c.bytes);
            EXPECT_TRUE(log_.empty());
        } else {
            EXPECT_EQ(errno, EFBIG);
            const auto& limit = files::limitFor(c.kind);
            EXPECT_TRUE(logged("files: " + file + " is " + std::to_string(c.bytes) +
                               " bytes, over the " + std::string(limit.name) + " limit of " +
                               std::to_string(limit.maxBytes) + " bytes; it is not read"));
        }
    }
}

// A pipe has no size to measure beforehand (a script given as `<(...)`): it is measured as it
// is read.
TEST_F(FileLimits, APipeIsMeasuredAsItIsRead) {
    const std::uint64_t limit = files::limitFor(FileKind::FontList).maxBytes;
    for (const std::uint64_t bytes : {limit, limit + 1}) {
        SCOPED_TRACE(bytes);
        log_.clear();
        const std::string fifo = path("fifo");
        std::filesystem::remove(fifo);
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        // Opening a pipe for writing waits until somebody opens it for reading, so the writer
        // needs a thread of its own. It holds fifo and bytes by reference and must be joined
        // before the loop body ends.
        std::thread writer(
            [&] { std::ofstream(fifo, std::ios::binary) << std::string(bytes, 'x'); });
        const auto text = files::readAll(fifo, FileKind::FontList);
        writer.join();
        EXPECT_EQ(text.has_value(), bytes == limit);
        EXPECT_EQ(logged("over the font list limit"), bytes > limit);
    }
}

}  // namespace
}  // namespace qm::test
