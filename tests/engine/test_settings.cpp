/*
 * Exercises a typed key/value store that lives in memory and reaches disk through flush. Tests
 * open file_, set values, flush, and then judge the result through a second store on the same
 * path, the raw file text, the log or the trace. The parameterised suites make one step of a save
 * fail or crash, or put a damaged file in place before opening. Opening comes before setting
 * wherever a file is involved, because open drops the values already held.
 */
#include <climits>
#include <filesystem>

#include "engine/services/Settings.h"
#include "tests/engine/FailingFileOps.h"
#include "tests/engine/ServicesFixture.h"

namespace qm::test {
namespace {

namespace fs = std::filesystem;

class SettingsTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        file_ = path("settings.txt");
    }
    // A second store reading the same file, as the next launch of the game would.
    Settings reopen() {
        Settings s;
        s.open(file_);
        return s;
    }
    std::string file_;
};

TEST_F(SettingsTest, EveryTypeSurvivesAFlushAndReload) {
    Settings s;
    s.open(file_);
    s.setBool("IsLocalAppLanguage", true);
    s.setBool("off", false);
    s.setInt("MyMultiLanguageID", 26);
    // INT_MIN has no positive counterpart, so a reader that parsed 2147483648 first and negated it
    // afterwards would overflow.
    s.setInt("min", INT_MIN);
    s.setInt("max", INT_MAX);
    // The floats are compared exactly after the reload, so the text must carry enough digits to
    // give back the same bits; 0.333333 would not. The next value lies just above the smallest
    // normal float.
    s.setFloat("third", 1.0f / 3.0f);
    s.setFloat("tiny", -1.5e-38f);
    s.setString("empty", "");
    // The file holds one value per line, so a raw newline would split this record and a raw quote
    // would end it early; both have to be escaped.
    s.setString("awkward", "quote \" backslash \\ newline \n tab \t cr \r end");
    s.setString("utf8", "Größe 日本語");
    s.setInt("key with \"quotes\" and spaces", 7);
    ASSERT_TRUE(s.flush());

    Settings r = reopen();
    EXPECT_TRUE(r.getBool("IsLocalAppLanguage"));
    // The default is the opposite of the stored value, so a lost key cannot pass for a stored
    // false.
    EXPECT_FALSE(r.getBool("off", true));
    EXPECT_EQ(r.getInt("MyMultiLanguageID"), 26);
    EXPECT_EQ(r.getInt("min"), INT_MIN);
    EXPECT_EQ(r.getInt("max"), INT_MAX);
    EXPECT_EQ(r.getFloat("third"), 1.0f / 3.0f);
    EXPECT_EQ(r.getFloat("tiny"), -1.5e-38f);
    EXPECT_TRUE(r.contains("empty"));
    EXPECT_EQ(r.getString("empty", "x"), "");
    EXPECT_EQ(r.getString("awkward"), "quote \" backslash \\ newline \n tab \t cr \r end");
    EXPECT_EQ(r.getString("utf8"), "Größe 日本語");
    EXPECT_EQ(r.getInt("key with \"quotes\" and spaces"), 7);
    EXPECT_FALSE(logged("settings"));
}

TEST_F(SettingsTest, MissingKeysGiveTheDefaults) {
    Settings s;
    s.open(file_);
    EXPECT_FALSE(s.getBool("IsLocalAppLanguage"));
    EXPECT_EQ(s.getInt("Completlevel"), 0);
    EXPECT_EQ(s.getFloat("volume"), 0.0f);
    EXPECT_EQ(s.getString("name"), "");
    EXPECT_TRUE(s.getBool("x", true));
    EXPECT_EQ(s.getInt("x", -4), -4);
    // Asking for a key with a default must not add it: x was read twice above and is still absent.
    EXPECT_FALSE(s.contains("x"));
}

TEST_F(SettingsTest, ReadingWithTheWrongTypeGivesTheDefaultAndLogs) {
    Settings s;
    s.setInt("Completlevel", 1);
    s.setString("name", "1");
    EXPECT_FALSE(s.getBool("Completlevel"));
    EXPECT_EQ(s.getString("Completlevel", "none"), "none");
    EXPECT_EQ(s.getInt("name", 9), 9);
    EXPECT_TRUE(logged("\"Completlevel\" holds int, read as bool"));
    // Setting another type replaces the value and its type.
    s.setBool("Completlevel", true);
    EXPECT_TRUE(s.getBool("Completlevel"));
    EXPECT_EQ(s.getInt("Completlevel"), 0);
}

TEST_F(SettingsTest, SetsAndFlushesAreTraced) {
    Settings s;
    s.open(file_);
    s.setBool("isAdColonyAdAvailable", true);
    s.setBool("isAdColonyAdAvailable", false);
    s.setInt("MyMultiLanguageID", -3);
    s.setFloat("volume", 0.5f);
    s.setString("name", "a \"b\"");
    s.flush();
    EXPECT_EQ(trace_, (std::vector<std::string>{
                          "settings set isAdColonyAdAvailable true",
                          "settings set isAdColonyAdAvailable false",
                          "settings set MyMultiLanguageID -3",
                          "settings set volume 0.5",
                          "settings set name \"a \\\"b\\\"\"",
                          "settings flush",
                      }));
}

TEST_F(SettingsTest, FileIsWrittenInTheDocumentedForm) {
    Settings s;
    s.open(file_);
    s.setInt("MyMultiLanguageID", 26);
    s.setBool("IsLocalAppLanguage", true);
    s.setFloat("f", 0.1f);
    s.setString("s", "x\ny");
    ASSERT_TRUE(s.flush());
    // The bool was set second yet comes first, so lines do not follow the order of setting. The
    // last line counts the four value lines, which lets a reader notice a cut file.
    EXPECT_EQ(contents(file_),
              "quillmere-settings 1\n"
              "bool \"IsLocalAppLanguage\" true\n"
              "int \"MyMultiLanguageID\" 26\n"
              "float \"f\" 0.1\n"
              "string \"s\" \"x\\ny\"\n"
              "end 4\n");
}

TEST_F(SettingsTest, FlushWithoutAFileFailsLoudly) {
    Settings s;
    s.setInt("a", 1);
    EXPECT_FALSE(s.flush());
    EXPECT_TRUE(logged("nothing saved"));
}

// The browser copies the saves folder to IndexedDB from the listener, so the file must be
// complete by then; a store without a file has nothing to copy.
TEST_F(SettingsTest, FlushListenerRunsOnceTheFileIsWritten) {
    Settings s;
    s.open(file_);
    std::vector<std::string> seen;
    // Reads the file from disk at the moment of the call, so each entry in seen is a snapshot of
    // what the listener could have copied.
    s.setFlushListener([&] { seen.push_back(files::readAll(file_, files::FileKind::Script).value_or("(none)")); });
    s.setInt("MyMultiLanguageID", 10);
    EXPECT_TRUE(s.flush());
    s.setBool("IsLocalAppLanguage", true);
    EXPECT_TRUE(s.flush());
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].find("IsLocalAppLanguage"), std::string::npos);
    EXPECT_EQ(seen[1], s.serialize());

    Settings unsaved;
    bool ran = false;
    unsaved.setFlushListener([&] { ran = true; });
    EXPECT_FALSE(unsaved.flush());
    EXPECT_FALSE(ran);
}

TEST_F(SettingsTest, FlushIntoAMissingFolderFailsAndKeepsValuesInMemory) {
    Settings s;
    s.open(path("gone/settings.txt"));
    s.setInt("Completlevel", 1);
    EXPECT_FALSE(s.flush());
    EXPECT_TRUE(logged("cannot save"));
    EXPECT_EQ(s.getInt("Completlevel"), 1);
}

TEST_F(SettingsTest, FlushNeverWritesMoreThanTheReaderAccepts) {
    Settings s;
    s.open(file_);
    s.setInt("a", 1);
    ASSERT_TRUE(s.flush());
    // The text alone is 1048576 characters, the full limit, so the header, key and quotes push the
    // file over it.
    s.setString("huge", std::string(1 << 20, 'x'));
    EXPECT_FALSE(s.flush());
    EXPECT_TRUE(logged("more than the 1048576 a settings file may hold"));
    Settings next = reopen();
    EXPECT_EQ(next.getInt("a"), 1);
    EXPECT_FALSE(next.contains("huge"));
}

class SettingsFlushFailure : public SettingsTest,
                             public ::testing::WithParamInterface<FileStep> {};

TEST_P(SettingsFlushFailure, KeepsTheSavedValuesAndTheNextFlushSucceeds) {
    FailingFileOps ops;
    Settings s(ops);
    s.open(file_);
    s.setInt("MyMultiLanguageID", 10);
    s.setBool("IsLocalAppLanguage", true);
    ASSERT_TRUE(s.flush());

    s.setInt("MyMultiLanguageID", 26);
    s.setInt("Completlevel", 1);
    // Armed only after the first flush, so a sound file with 10 is already on disk when the save
    // of 26 fails.
    ops.step = GetParam();
    EXPECT_FALSE(s.flush());
    EXPECT_TRUE(logged("cannot save " + file_));

    Settings after = reopen();
    EXPECT_TRUE(after.getBool("IsLocalAppLanguage"));
    // Syncing the directory comes after the rename, so the new file is already in place although
    // flush returned false. A failure at an earlier step leaves the old file under its name.
    if (GetParam() == FileStep::SyncDirectory) {
        EXPECT_EQ(after.getInt("MyMultiLanguageID"), 26);
    } else {
        EXPECT_EQ(after.getInt("MyMultiLanguageID"), 10);
        EXPECT_FALSE(after.contains("Completlevel"));
    }

    ops.step = FileStep::None;
    EXPECT_TRUE(s.flush());
    EXPECT_EQ(reopen().getInt("Completlevel"), 1);
}

class SettingsFlushCrash : public SettingsTest, public ::testing::WithParamInterface<FileStep> {};

TEST_P(SettingsFlushCrash, LeavesTheOldOrTheNewFileWhole) {
    {
        Settings s;
        s.open(file_);
        s.setInt("MyMultiLanguageID", 10);
        ASSERT_TRUE(s.flush());
    }
    FailingFileOps ops;
    ops.mode = FailingFileOps::Mode::Crash;
    ops.step = GetParam();
    Settings s(ops);
    s.open(file_);
    s.setInt("MyMultiLanguageID", 26);
    s.setString("padding", std::string(5000, 'x'));
    s.flush();

    // Next launch, with a stale temporary file possibly lying around.
    Settings after;
    auto report = after.open(file_);
    EXPECT_FALSE(report.damaged());
    int id = after.getInt("MyMultiLanguageID");
    EXPECT_TRUE(id == 10 || id == 26) << id;
    // Only a crash at the directory sync comes after the rename and shows 26; every earlier step
    // must still show 10.
    EXPECT_EQ(id == 26, GetParam() == FileStep::SyncDirectory);
    after.setBool("IsLocalAppLanguage", true);
    EXPECT_TRUE(after.flush());
    EXPECT_TRUE(reopen().getBool("IsLocalAppLanguage"));
}

const auto kSteps = ::testing::Values(FileStep::Create, FileStep::Write, FileStep::Sync,
                                      FileStep::Close, FileStep::Rename, FileStep::SyncDirectory);
// GoogleTest accepts only letters, digits and underscores in these names, and they must be unique
// within a suite.
const auto kStepNames = [](const auto& info) { return std::string(stepName(info.param)); };
INSTANTIATE_TEST_SUITE_P(EachStep, SettingsFlushFailure, kSteps, kStepNames);
INSTANTIATE_TEST_SUITE_P(EachStep, SettingsFlushCrash, kSteps, kStepNames);

// The name becomes the test's suffix, and an expected value of -1 in ints means the key must not
// have been read.
struct DamageCase {
    const char* name;
    std::string text;
    std::vector<std::pair<std::string, int>> ints;  // what must be read back
    bool damaged;
};

class SettingsDamagedFile : public SettingsTest,
                            public ::testing::WithParamInterface<DamageCase> {};

TEST_P(SettingsDamagedFile, LoadsWhatCanBeReadAndKeepsTheFileAside) {
    const DamageCase& c = GetParam();
    writeFile(file_, c.text);
    Settings s;
    auto report = s.open(file_);

    EXPECT_EQ(report.damaged(), c.damaged);
    // The default -1 marks a lost key, so no case may store -1 as a real value.
    for (auto& [key, value] : c.ints) EXPECT_EQ(s.getInt(key, -1), value) << key;
    EXPECT_EQ(fs::exists(file_ + ".bad"), c.damaged);
    EXPECT_EQ(logged("is damaged"), c.damaged);
    if (c.damaged) {
        EXPECT_EQ(contents(file_ + ".bad"), c.text);
        // The original stays until a flush replaces it with a sound file.
        EXPECT_EQ(contents(file_), c.text);
        ASSERT_TRUE(s.flush());
        Settings again;
        EXPECT_FALSE(again.open(file_).damaged());
        for (auto& [key, value] : c.ints) EXPECT_EQ(again.getInt(key, -1), value) << key;
    }
}

const std::string kHead = "quillmere-settings 1\n";

// Damage costs only the lines it touches: garbledLine still yields a and c. In cutMidLine the last
// line has no newline, so its 1 could be the start of 12 and b is refused. In wrongCount the end
// line claims 2 values where 1 stands, which is damage although a loads. 99999999999 exceeds
// INT_MAX, so a is dropped instead of clamped. The binary case passes its length because the text
// contains zero characters, where a plain literal would stop.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsDamagedFile,
    ::testing::Values(
        DamageCase{"sound", kHead + "int \"a\" 1\nint \"b\" 2\nend 2\n", {{"a", 1}, {"b", 2}},
                   false},
        DamageCase{"crlf", kHead + "int \"a\" 1\r\nend 1\r\n", {{"a", 1}}, false},
        DamageCase{"cutAfterNewline", kHead + "int \"a\" 1\nint \"b\" 2\n", {{"a", 1}, {"b", 2}},
                   true},
        DamageCase{"cutMidLine", kHead + "int \"a\" 1\nint \"b\" 1", {{"a", 1}, {"b", -1}}, true},
        DamageCase{"garbledLine", kHead + "int \"a\" 1\nin\x01t \"b 2\nint \"c\" 3\nend 3\n",
                   {{"a", 1}, {"b", -1}, {"c", 3}}, true},
        DamageCase{"wrongCount", kHead + "int \"a\" 1\nend 2\n", {{"a", 1}}, true},
        DamageCase{"overflow", kHead + "int \"a\" 99999999999\nint \"b\" 2\nend 2\n",
                   {{"a", -1}, {"b", 2}}, true},
        DamageCase{"badEscape", kHead + "string \"a\\q\" \"x\"\nint \"b\" 2\nend 2\n",
                   {{"b", 2}}, true},
        DamageCase{"trailingJunk", kHead + "int \"a\" 1 2\nend 1\n", {{"a", -1}}, true},
        DamageCase{"noHeader", "int \"a\" 1\nend 1\n", {{"a", 1}}, true},
        DamageCase{"linesAfterEnd", kHead + "int \"a\" 1\nend 1\nint \"b\" 2\n",
                   {{"a", 1}, {"b", -1}}, true},
        DamageCase{"empty", "", {}, true},
        DamageCase{"binary", std::string("\x89PNG\r\n\x1a\n\0\0\xff", 12), {}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsTest, UnreadableFileIsMovedAsideNotOverwritten) {
    // A directory under the file's name makes reading fail even for root, which ignores permission
    // bits.
    fs::create_directories(file_);
    writeFile(file_ + "/inside", "precious");
    Settings s;
    s.open(file_);
    EXPECT_TRUE(logged("cannot read " + file_));
    s.setInt("a", 1);
    // The flush can succeed only because the directory has been moved away and no longer occupies
    // the name.
    EXPECT_TRUE(s.flush());
    EXPECT_EQ(contents(file_ + ".bad/inside"), "precious");
    EXPECT_EQ(reopen().getInt("a"), 1);
}

TEST_F(SettingsTest, OpeningAnotherFileForgetsTheOldValues) {
    Settings s;
    s.open(file_);
    s.setInt("a", 1);
    // Values belong to the file they came with; if a stayed, a later flush would write it into
    // other.txt.
    s.open(path("other.txt"));
    EXPECT_FALSE(s.contains("a"));
}

}  // namespace
}  // namespace qm::test
