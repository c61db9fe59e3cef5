/*
 * Exercises the file services on a real folder: atomic writes, the writable directory, temporary
 * directories and the search for assets. The atomic write is also run with a FailingFileOps that
 * breaks one chosen step, to see which contents survive and what is logged. The search paths and
 * the writable directory are set by one call and used by later ones, so a test sets them before it
 * asks for a path.
 */
#include <cstdlib>
#include <filesystem>

#include "engine/base/Files.h"
#include "tests/engine/FailingFileOps.h"
#include "tests/engine/ServicesFixture.h"

namespace qm::test {
namespace {

namespace fs = std::filesystem;
using Files = ServicesTest;

// One step of the atomic write to break, with the contents expected in the file afterwards.
struct StepCase {
    FileStep step;
    bool replaced;  // whether the new contents are in place afterwards
};

// Runs the same overwrite once for each FileStep listed in the instantiation below.
class AtomicWriteFailure : public ServicesTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(AtomicWriteFailure, ReportsAndLeavesOldOrNewFileWithoutDebris) {
    const std::string file = path("data.txt");
    // The first write uses the default operations, so there is an old file for the failing write
    // to spare.
    ASSERT_TRUE(files::writeAtomically(file, "old contents\n"));
    FailingFileOps ops;
    ops.step = GetParam().step;
    // ENOSPC is what the log must turn into words: the system's text for it is "No space left on
    // device".
    ops.error = ENOSPC;

    EXPECT_FALSE(files::writeAtomically(file, "new contents, rather longer\n", ops));

    EXPECT_TRUE(logged("cannot save " + file));
    EXPECT_TRUE(logged("No space left on device"));
    EXPECT_EQ(contents(file),
              GetParam().replaced ? "new contents, rather longer\n" : "old contents\n");
    // data.txt must be the sole entry in the folder, whichever step failed.
    EXPECT_EQ(entries(), std::vector<std::string>{"data.txt"}) << "no temporary file is left";
}

// Up to and including Rename a failure leaves the old file. SyncDirectory comes after the rename,
// so the new contents are already in place although the call still returns false.
INSTANTIATE_TEST_SUITE_P(EachStep, AtomicWriteFailure,
                         ::testing::Values(StepCase{FileStep::Create, false},
                                           StepCase{FileStep::Write, false},
                                           StepCase{FileStep::Sync, false},
                                           StepCase{FileStep::Close, false},
                                           StepCase{FileStep::Rename, false},
                                           StepCase{FileStep::SyncDirectory, true}),
                         [](const auto& info) { return stepName(info.param.step); });

TEST_F(Files, AtomicWriteCreatesAndReplaces) {
    const std::string file = path("fresh.txt");
    ASSERT_TRUE(files::writeAtomically(file, "one"));
    ASSERT_TRUE(files::writeAtomically(file, "two"));
    EXPECT_EQ(contents(file), "two");
    EXPECT_EQ(entries(), std::vector<std::string>{"fresh.txt"});
}

TEST_F(Files, AtomicWriteIntoMissingFolderFailsLoudly) {
    // The atomic write does not create parent folders, unlike useWritableDirectory below.
    EXPECT_FALSE(files::writeAtomically(path("no/such/folder/x.txt"), "x"));
    EXPECT_TRUE(logged("cannot save"));
}

TEST_F(Files, WritableDirectoryIsCreatedWithParentsAndJoined) {
    const std::string dir = path("a/b/c");
    EXPECT_TRUE(files::useWritableDirectory(dir));
    EXPECT_TRUE(fs::is_directory(dir));
    EXPECT_EQ(files::writablePath("Image_Save.png"), dir + "/Image_Save.png");
    // A trailing slash on the directory must not end up doubled in the joined path.
    files::setWritableDirectory(dir + "/");
    EXPECT_EQ(files::writablePath("Image_Save.png"), dir + "/Image_Save.png");
}

TEST_F(Files, WritableDirectoryThatCannotExistIsLoggedAndStillUsed) {
    // A plain file stands where the parent folder would have to be, so creating the directory is
    // bound to fail, whatever the user's rights.
    writeFile(path("plain-file"), "x");
    const std::string dir = path("plain-file/sub");
    EXPECT_FALSE(files::useWritableDirectory(dir));
    EXPECT_TRUE(logged("cannot create the writable directory"));
    // The setting is taken over even after the failure, so later paths still point to the folder
    // that was asked for.
    EXPECT_EQ(files::writableDirectory(), dir);
}

TEST_F(Files, TemporaryDirectoriesAreFreshAndEmpty) {
    std::string a = files::makeTemporaryDirectory("qm-files-test-");
    // The same prefix is used twice on purpose: the name must still differ from the first.
    std::string b = files::makeTemporaryDirectory("qm-files-test-");
    EXPECT_NE(a, b);
    EXPECT_TRUE(fs::is_directory(a));
    EXPECT_TRUE(fs::is_empty(a));
    fs::remove_all(a);
    fs::remove_all(b);
}

TEST_F(Files, SearchPathFindsFirstFolderWithTheName) {
    fs::create_directories(path("first"));
    fs::create_directories(path("second"));
    writeFile(path("second/a.plist"), "2");
    writeFile(path("second/b.plist"), "2");
    writeFile(path("first/b.plist"), "1");
    // The order of the list decides: b.plist is in both folders and comes from first, a.plist is
    // found in second, and c.plist, which is in neither, gives an empty string.
    files::setSearchPaths({path("first"), path("second")});
    EXPECT_EQ(files::fullPathFor("a.plist"), path("second/a.plist"));
    EXPECT_EQ(files::fullPathFor("b.plist"), path("first/b.plist"));
    EXPECT_EQ(files::fullPathFor("c.plist"), "");
}

TEST_F(Files, AssetNamesNeverLeaveTheSearchPath) {
    fs::create_directories(path("pack/sub"));
    writeFile(path("pack/sub/ok.png"), "1");
    // Two dots inside a name are ordinary characters; they matter only when they make up a whole
    // path component.
    writeFile(path("pack/a..b.png"), "1");
    writeFile(path("secret"), "1");
    files::setSearchPaths({path("pack")});
    EXPECT_EQ(files::fullPathFor("sub/ok.png"), path("pack/sub/ok.png"));
    EXPECT_EQ(files::fullPathFor("a..b.png"), path("pack/a..b.png"));
    // The names reaching secret point to a file that exists, so the empty result comes from the
    // refusal and not from a failed lookup. For example, pack/sub/../../secret is the secret
    // beside pack. "sub/.." is refused too, though it would end at pack itself.
    for (const std::string& name : {path("secret"), std::string("../secret"),
                                   std::string("sub/../../secret"), std::string("sub/.."),
                                   std::string("..")}) {
        SCOPED_TRACE(name);
        log_.clear();
        EXPECT_EQ(files::fullPathFor(name), "");
        EXPECT_TRUE(logged("asset name " + name + " leaves the asset folders"));
    }
}

}  // namespace
}  // namespace qm::test
