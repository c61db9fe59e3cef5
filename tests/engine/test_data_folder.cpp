/*
 * Plants links, FIFOs and leftover files in a temporary data folder and checks that saving and
 * loading deal with the entry itself and leave what lies behind it alone. A parameterised test
 * runs each kind of entry against the settings store and the picture writer. The rest cover the
 * clearing of stale temporaries, the choice of the data folder from the environment and the
 * account, and play without such a folder. Those last cases change process-wide state, the
 * environment, working directory and writable folder, and put it back.
 */
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "engine/base/Files.h"
#include "engine/render/Image.h"
#include "engine/services/Settings.h"
#include "tests/engine/ServicesFixture.h"

namespace qm::test {
namespace {

namespace fs = std::filesystem;

// What stands in the data folder where the game keeps a file: nothing of it is followed.
enum class Plant { Link, DanglingLink, Fifo };
// Picks the code under test: Settings goes through open and flush, Picture through png::writeFile.
enum class Store { Settings, Picture };

struct EntryCase {
    // Becomes the end of the test's name, so it must be unique and made of characters googletest
    // accepts there.
    const char* name;
    Plant plant;
    Store store;
};

class DataFolderEntry : public ServicesTest, public ::testing::WithParamInterface<EntryCase> {};

// Four equal opaque pixels, 16 bytes in all; the red value tells one picture from another.
Image twoByTwo(uint8_t red) {
    Image img{2, 2, {}};
    for (int i = 0; i < 4; ++i) img.rgba.insert(img.rgba.end(), {red, 20, 30, 255});
    return img;
}

TEST_P(DataFolderEntry, IsReplacedNeverReadOrWrittenThrough) {
    const EntryCase& c = GetParam();
    const std::string file =
        path(c.store == Store::Settings ? std::string(Settings::kFileName) : "Image_Save.png");
    // Someone else's file, itself a sound settings file, so that reading through would show.
    const std::string victim = path("victim");
    const std::string secret = "quillmere-settings 1\nint \"Completlevel\" 7\nend 1\n";
    writeFile(victim, secret);
    ::chmod(victim.c_str(), 0600);
    // The dangling link points at a name that must still be absent at the end, so a write through
    // it would show as a new file. The FIFO has no writer, so a plain blocking open for reading
    // would hang the test instead of failing it.
    switch (c.plant) {
        case Plant::Link: fs::create_symlink(victim, file); break;
        case Plant::DanglingLink: fs::create_symlink(path("nowhere"), file); break;
        case Plant::Fifo: ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); break;
    }
    // Taken before the store touches the entry, and with symlink_status, which reports a link as a
    // link where status would report its target.
    const fs::file_type planted = fs::symlink_status(file).type();

    if (c.store == Store::Settings) {
        Settings s;
        const Settings::LoadReport report = s.open(file);
        EXPECT_EQ(report.entries, 0);
        EXPECT_FALSE(s.contains("Completlevel"));
        EXPECT_TRUE(logged("cannot read " + file + " (not a regular file); it is moved to " +
                           file + ".bad"));
        // Moved aside as it is: the link or FIFO itself, no copy of anything behind it.
        EXPECT_EQ(fs::symlink_status(file + ".bad").type(), planted);
        // The old entry has been moved aside, so this flush has to create the settings file afresh
        // under the free name.
        s.setInt("Completlevel", 1);
        ASSERT_TRUE(s.flush());
        // A second object reads the value back from disk; asking the first would only show what it
        // holds in memory.
        Settings again;
        EXPECT_FALSE(again.open(file).damaged());
        EXPECT_EQ(again.getInt("Completlevel"), 1);
    } else {
        // The picture writer has no load step to move the entry away, so the write itself must put
        // a regular file in its place.
        ASSERT_TRUE(png::writeFile(file, twoByTwo(200)));
        auto saved = png::readFile(file);
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->rgba, twoByTwo(200).rgba);
    }
    // With status instead, a link left in place would pass, as its target is a regular file.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
    EXPECT_EQ(contents(victim), secret);
    // The mode set above, 0600, must survive too: a save that went through the link could keep the
    // text and still change the permissions.
    EXPECT_EQ(fs::status(victim).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_FALSE(fs::exists(path("nowhere")));
}

// Three kinds of entry times two stores give six cases; the lambda turns the name field into the
// test's suffix.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataFolderEntry,
    ::testing::Values(EntryCase{"settingsLink", Plant::Link, Store::Settings},
                      EntryCase{"settingsDanglingLink", Plant::DanglingLink, Store::Settings},
                      EntryCase{"settingsFifo", Plant::Fifo, Store::Settings},
                      EntryCase{"pictureLink", Plant::Link, Store::Picture},
                      EntryCase{"pictureDanglingLink", Plant::DanglingLink, Store::Picture},
                      EntryCase{"pictureFifo", Plant::Fifo, Store::Picture}),
    [](const auto& info) { return std::string(info.param.name); });

using DataFolder = ServicesTest;

TEST_F(DataFolder, StaleTemporariesOfDeadWritersAreRemovedAndNothingElse) {
    const std::string file = path("settings.txt");
    const auto hourAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
    // Writes a leftover and, when old, sets its time back an hour. A fresh one keeps the present
    // time and so looks like a writer still at work.
    auto plant = [&](const std::string& name, bool old) {
        writeFile(path(name), "left over");
        if (old) fs::last_write_time(path(name), hourAgo);
    };
    plant("settings.txt.4242.7.tmp", true);      // a writer killed an hour ago
    plant("settings.txt.tmp", true);             // the name earlier versions used
    plant("settings.txt.4243.1.tmp", false);     // a writer at work right now
    plant("settings.txt.x.1.tmp", true);         // not of our naming
    // A damaged file set aside is kept however old it is, since it is no temporary.
    plant("settings.txt.bad", true);
    plant("other.txt.4242.7.tmp", true);         // another file's
    // Has the name of a temporary but is a link; both the link and the file it points at must be
    // there afterwards.
    fs::create_symlink(path("victim"), path("settings.txt.4242.8.tmp"));
    writeFile(path("victim"), "precious");

    // The removal happens as part of an ordinary save, so no separate call is made for it.
    ASSERT_TRUE(files::writeAtomically(file, "new"));

    EXPECT_TRUE(logged("removed 2 stale temporary files of " + file));
    // Eight entries were planted; two go and the new settings.txt comes, which leaves seven. The
    // list is in byte order, so digits stand before letters.
    EXPECT_EQ(entries(), (std::vector<std::string>{
                             "other.txt.4242.7.tmp", "settings.txt", "settings.txt.4242.8.tmp",
                             "settings.txt.4243.1.tmp", "settings.txt.bad", "settings.txt.x.1.tmp",
                             "victim"}));
    EXPECT_EQ(contents(path("victim")), "precious");
}

// Restores the variables a case changes.
class SavedEnvironment {
public:
    // The names are kept as pointers, so pass literals or strings that outlive the object. The
    // values are copied, because a later setenv or unsetenv may invalidate what getenv returned.
    explicit SavedEnvironment(std::initializer_list<const char*> names) {
        for (const char* n : names) {
            const char* v = std::getenv(n);
            saved_.push_back({n, v ? std::optional<std::string>(v) : std::nullopt});
        }
    }
    // An unset variable is unset again and not set to "", since the two are different states of
    // the environment.
    ~SavedEnvironment() {
        for (auto& [n, v] : saved_) {
            if (v) ::setenv(n, v->c_str(), 1);
            else ::unsetenv(n);
        }
    }

private:
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST_F(DataFolder, TheDataFolderIsTheUsersOwnAndNeverASharedOne) {
    struct Case {
        // nullptr stands for a variable that is not set, "" for one that is set but empty; both
        // make the choice fall through to the next source.
        const char *xdg, *home, *userHome, *expected;
    };
    const Case cases[] = {
        {"/data/home", "/home/kid", "/home/db", "/data/home/quillmere"},
        // A relative folder is not used: it would move with the folder the game starts in.
        {"relative", "/home/kid", "/home/db", "/home/kid/.local/share/quillmere"},
        {nullptr, "/home/kid", "/home/db", "/home/kid/.local/share/quillmere"},
        {"", "", "/home/db", "/home/db/.local/share/quillmere"},
        {nullptr, nullptr, "/home/db", "/home/db/.local/share/quillmere"},
        {nullptr, "kid", "/home/db", "/home/db/.local/share/quillmere"},
        // No home folder anywhere: nowhere to save, and no shared folder in its place.
        {nullptr, nullptr, nullptr, ""},
        {nullptr, nullptr, "", ""},
    };
    for (const Case& c : cases) {
        // A null pointer is shown as "-", because building a std::string from null is undefined.
        SCOPED_TRACE(std::string(c.xdg ? c.xdg : "-") + " " + (c.home ? c.home : "-") + " " +
                     (c.userHome ? c.userHome : "-"));
        // Takes the three values as arguments, so the table needs no change to the real
        // environment.
        EXPECT_EQ(files::writableDirectoryFor(c.xdg, c.home, c.userHome), c.expected);
    }

    // Declared before the variables are unset, so it records their real values and restores them
    // even if an ASSERT below leaves the test early.
    SavedEnvironment env{"XDG_DATA_HOME", "HOME"};
    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("HOME");
    const passwd* user = ::getpwuid(::getuid());
    ASSERT_NE(user, nullptr);
    // With both variables gone, the home folder of the account is the one source left.
    EXPECT_EQ(files::defaultWritableDirectory(),
              std::string(user->pw_dir) + "/.local/share/quillmere");
}

TEST_F(DataFolder, WithoutADataFolderNothingIsSavedAndThatIsSaidOnce) {
    const std::string before = files::writableDirectory();
    const fs::path cwd = fs::current_path();
    // The test's own empty folder becomes the working directory, so a file written under a
    // relative name would turn up in entries().
    fs::current_path(dir_);
    // Starts from a folder that works, so the first empty name below is a change and the second a
    // repeat.
    ASSERT_TRUE(files::useWritableDirectory(dir_));
    for (int i = 0; i < 2; ++i) EXPECT_FALSE(files::useWritableDirectory(""));
    Settings s;
    s.open("");
    s.setInt("Completlevel", 2);
    // Both flushes must report failure, though the log may mention it once only.
    EXPECT_FALSE(s.flush());
    EXPECT_FALSE(s.flush());
    fs::current_path(cwd);
    files::setWritableDirectory(before);

    int said = 0;
    // The comparison yields 0 or 1, so the sum counts the matching lines.
    for (const std::string& line : log_) said += line.find("no home folder") != std::string::npos;
    EXPECT_EQ(said, 1) << "the first launch without a home says it, no later call again";
    int unsaved = 0;
    for (const std::string& line : log_) unsaved += line.find("nothing saved") != std::string::npos;
    EXPECT_EQ(unsaved, 1);
    EXPECT_EQ(s.getInt("Completlevel"), 2) << "the game plays on with its values in memory";
    EXPECT_TRUE(entries().empty()) << "nothing landed in the folder the game runs in";
}

}  // namespace
}  // namespace qm::test
