/*
 * Checks the settings store against real SQLite files in temporary folders, with shorter checks of
 * the XML parser, the UTF-8 helpers and the log at the end. The helpers spoil a store from
 * outside, by raw bytes or through a separate SQLite connection. The tests then open the store and
 * judge it by its health, its message, the values it returns and the files in the folder. A store
 * has to be closed before its file is changed or reopened, so many tests keep the first one in an
 * inner scope. Opens that need another user or a full disk run in a child process.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "platform/log.h"
#include "platform/settings.h"
#include "platform/utf8.h"
#include "platform/xml.h"
#include "support/FullDisk.h"
#include "support/HostileFiles.h"
#include "support/TempDir.h"

using platform::Settings;
using testing_support::TempDir;

namespace {

// A file that cannot be opened reads as an empty string, so a missing file fails a comparison with
// expected contents instead of throwing.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces the whole content. The stream is a temporary, so the bytes are flushed and the file
// closed before the function returns.
void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Opening for both reading and writing keeps the bytes around the patch; an output-only stream
// would empty the file first. This mode does not create a missing file.
void WriteBytesAt(const std::string& path, long offset, const std::string& bytes) {
    std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(offset);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Uses a connection of its own, and creates the file if there is none. Result codes are dropped,
// so a mistake in the SQL shows only in the expectations of the test that called it.
void RunSql(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// Both fields stay 0 when no leaf was found, which is why the caller asserts that cells is above 0
// before it uses page.
struct Leaf {
    int page = 0;   // page number, from 1
    int cells = 0;  // rows on it
};

// The leaf page of the settings table that holds row rowid.
Leaf TableLeafPage(const std::string& path, int rowid) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* stmt = nullptr;
    // Leaves in key order hold rowids in order (the rows were written in rowid order), so
    // walking the leaves and counting cells finds the page.
    sqlite3_prepare_v2(db,
                       "SELECT pageno, ncell FROM dbstat WHERE name = 'settings' AND "
                       "pagetype = 'leaf' ORDER BY path",
                       -1, &stmt, nullptr);
    // With leaves of 100 rows each, row 150 is found on the second one: seen goes from 100 to 200,
    // which is the first sum to reach 150. If the rows run out sooner, the last leaf visited is
    // returned.
    Leaf leaf;
    int seen = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        leaf = {sqlite3_column_int(stmt, 0), sqlite3_column_int(stmt, 1)};
        seen += leaf.cells;
        if (seen >= rowid) break;
    }
    // The statement has to go first: sqlite3_close refuses to close a connection that still has
    // one, and the file would stay open.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return leaf;
}

// Gives bare names, without the folder, so that a test can compare the whole content of the folder
// with a literal set and notice an extra file as well as a missing one.
std::set<std::string> OnlyFileNames(const TempDir& dir) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        names.insert(entry.path().filename().string());
    return names;
}

// What an open gave, in a form that can cross a process boundary. health holds a Settings::Health
// as a number, or -1 when there was no pipe or the child did not exit normally.
struct ChildResult {
    int health = -1;
    std::string message;
};

// The result is filled before the store is destroyed, so the store is closed again by the time the
// caller looks at the file.
ChildResult OpenHere(const std::string& path) {
    Settings s(path);
    return {static_cast<int>(s.health()), s.message()};
}

// Opens the store in a child process that may not write in the folder: as root (who may
// write anywhere) the child becomes nobody; otherwise the folder is made read-only.
ChildResult OpenAsAnotherUserInReadOnlyFolder(const TempDir& dir, const std::string& path) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {};
    // Set before the fork, so that the child finds the folder read-only from its first step.
    chmod(dir.path().c_str(), 0555);
    const pid_t child = fork();
    if (child == 0) {
        close(pipeFds[0]);
        // The group is changed first, because a process that has given up root may no longer
        // change it. If either call fails the child stops with 99, which reaches the caller as the
        // health, instead of testing with root's rights.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(99);
        const ChildResult r = OpenHere(path);
        [[maybe_unused]] const auto n = write(pipeFds[1], r.message.data(), r.message.size());
        // _exit leaves without running destructors or exit handlers, so the child's copy of the
        // parent's TempDir does not clean up the folder the parent still uses. The health travels
        // as the exit status, which has room for 0 to 255.
        _exit(r.health);
    }
    // The parent must give up its own writing end, or the read loop below would never see the end
    // of the pipe.
    close(pipeFds[1]);
    ChildResult result;
    char buffer[512];
    // Reads until the child has closed its end, and only then waits for it. The other way round, a
    // child blocked on a full pipe and a waiting parent would hang.
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        result.message.append(buffer, static_cast<size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // Restored only after the child has ended, so that its whole open ran against the read-only
    // folder; the parent can then write and clean up there again.
    chmod(dir.path().c_str(), 0755);
    result.health = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

TEST(SettingsTest, ValuesSurviveReopen) {
    TempDir dir;
    {
        // The inner scope closes this store, so the values below have to come from the file and
        // not from memory.
        Settings s(dir / "settings.sqlite");
        s.SetInt("ORV_COIN", 1250);
        s.SetFloat("MAX_0_1", 666.5f);
        s.SetString("currentLangCode", "ja");
        // A quote and a whole SQL statement inside a value: it must come back letter for letter,
        // and the other keys must still be there.
        s.SetString("user-name", "Robert'); DROP TABLE settings;--");
    }
    Settings s(dir / "settings.sqlite");
    EXPECT_EQ(s.GetInt("ORV_COIN"), 1250);
    EXPECT_FLOAT_EQ(s.GetFloat("MAX_0_1"), 666.5f);
    EXPECT_EQ(s.GetString("currentLangCode"), "ja");
    EXPECT_EQ(s.GetString("user-name"), "Robert'); DROP TABLE settings;--");
}

TEST(SettingsTest, DefaultsForAbsentKeysAndOtherTypes) {
    // SQLite keeps a ":memory:" database without a file, so this test needs no folder.
    Settings s(":memory:");
    EXPECT_EQ(s.GetInt("missing", 7), 7);
    EXPECT_FALSE(s.HasKey("missing"));
    s.SetInt("Nitro", 3);
    EXPECT_FLOAT_EQ(s.GetFloat("Nitro", -1), -1)
        << "an integer key read as a float gives the default";
    EXPECT_EQ(s.GetString("Nitro", "none"), "none");
    s.SetString("Nitro", "x");  // a key may change type; the new type wins
    EXPECT_EQ(s.GetInt("Nitro", 9), 9);
    EXPECT_TRUE(s.HasKey("Nitro"));
    s.DeleteKey("Nitro");
    EXPECT_FALSE(s.HasKey("Nitro"));
    s.DeleteKey("Nitro");  // deleting an absent key is fine
}

// Files that are no store of ours are kept aside, each under a name of its own, and the game
// starts afresh; a second one set aside in the same second does not replace the first.
TEST(SettingsTest, FilesThatAreNoStoreOfOursAreKeptAsideUnderNamesThatNeverCollide) {
    TempDir dir;
    const std::string path = dir / "settings.sqlite";
    // The digit added to each copy lets the end of the test tell the two garbage files apart.
    const std::string garbage =
        "this is not a database, just a file with some bytes in it" + std::string(4096, 'x');
    const std::function<void()> makers[] = {
        [&] { WriteBytes(path, garbage + "1"); },
        [&] { WriteBytes(path, garbage + "2"); },
        [&] {
            // The path holds the store made in the previous round. It has to go first, so that the
            // SQL creates a valid database that has only a foreign table.
            std::filesystem::remove(path);
            RunSql(path, "CREATE TABLE photos(name TEXT); INSERT INTO photos VALUES('beach')");
        },
    };
    std::set<std::string> kept;
    for (const auto& make : makers) {
        make();
        platform::LogCapture log;
        // Declared outside the scope because the name is still needed after the store that
        // reported it has been closed.
        std::optional<std::string> aside;
        {
            Settings s(path);
            EXPECT_EQ(s.health(), Settings::Health::SetAside);
            ASSERT_TRUE(s.movedAside().has_value());
            aside = s.movedAside();
            EXPECT_NE(s.message().find(*aside), std::string::npos) << s.message();
            EXPECT_TRUE(log.Contains("moved it to " + *aside));
            s.SetInt("ORV_COIN", 5);
        }
        // insert reports false for a name that is already in the set, which is how a collision
        // between rounds would show.
        EXPECT_TRUE(kept.insert(*aside).second) << *aside << " was used twice";
        Settings reopened(path);
        EXPECT_EQ(reopened.health(), Settings::Health::Healthy);
        EXPECT_EQ(reopened.GetInt("ORV_COIN"), 5);
    }
    // Every file set aside is still there with what it held.
    auto it = kept.begin();
    // The set hands out the names in sorted order, while the contents are expected in the order
    // the files were made. The names given to files set aside must therefore sort by age.
    EXPECT_EQ(ReadBytes(*it++), garbage + "1");
    EXPECT_EQ(ReadBytes(*it++), garbage + "2");
    EXPECT_NE(ReadBytes(*it).find("beach"), std::string::npos);
}

// One garbage page: the rows on the other pages go into a fresh store, the damaged file is
// kept, and the player is told.
TEST(SettingsTest, ADamagedPageIsFoundAtOpenAndEveryReadableRowIsKept) {
    TempDir dir;
    const std::string path = dir / "settings.sqlite";
    // Enough rows to spread the table over several leaf pages, so that one page can be lost while
    // others remain.
    constexpr int kKeys = 1500;
    {
        Settings s(path);
        for (int i = 0; i < kKeys; ++i) s.SetInt("KEY_" + std::to_string(i), i);
        s.SetString("user-name", "Ann");
    }
    // A row from the middle keeps the damage away from "user-name", which was written last.
    const Leaf leaf = TableLeafPage(path, kKeys / 2);
    ASSERT_GT(leaf.cells, 0);
    // Pages count from 1, so page 5 starts at byte 4 * 4096 = 16384. Both numbers rely on the
    // store using pages of 4096 bytes; with another size the patch would not cover exactly this
    // leaf.
    WriteBytesAt(path, static_cast<long>(leaf.page - 1) * 4096, std::string(4096, '\x5A'));

    Settings s(path);
    EXPECT_EQ(s.health(), Settings::Health::Recovered);
    ASSERT_TRUE(s.movedAside().has_value());
    EXPECT_TRUE(std::filesystem::exists(*s.movedAside()));
    EXPECT_NE(s.message().find("damaged"), std::string::npos) << s.message();
    int kept = 0;
    // The default -1 equals no i, so a lost key adds 0 and a key with its right value adds 1. If
    // the damaged leaf held 150 rows, the sum must be 1350.
    for (int i = 0; i < kKeys; ++i) kept += s.GetInt("KEY_" + std::to_string(i), -1) == i;
    EXPECT_EQ(kept, kKeys - leaf.cells) << "only the rows on the damaged page are lost";
    EXPECT_EQ(s.GetString("user-name"), "Ann");
    s.SetInt("ORV_COIN", 9);  // the fresh store takes writes
    EXPECT_EQ(s.GetInt("ORV_COIN"), 9);
}

// While another copy holds the store, this one waits, then gives up without touching it.
TEST(SettingsTest, AStoreHeldByAnotherCopyIsWaitedForAndLeftAlone) {
    TempDir dir;
    const std::string path = dir / "settings.sqlite";
    // Stays open to the end of the test, so it holds the store during the second open and must
    // still work after it.
    Settings first(path);
    first.SetInt("ORV_COIN", 1250);
    const auto started = std::chrono::steady_clock::now();
    Settings second(path);
    const auto waited = std::chrono::steady_clock::now() - started;
    EXPECT_EQ(second.health(), Settings::Health::Unusable);
    EXPECT_NE(second.message().find("another copy of the game is using the data folder " +
                                    dir.path().string()),
              std::string::npos)
        << second.message();
    // The 100 ms of slack keep the check from failing over small timing differences, while a store
    // that gave up at once would still be caught.
    EXPECT_GE(waited, std::chrono::milliseconds(Settings::kBusyWaitMs - 100));
    EXPECT_FALSE(second.movedAside().has_value());
    EXPECT_EQ(first.GetInt("ORV_COIN"), 1250);
    first.SetInt("ORV_COIN", 1300);
    const std::set<std::string> files{"settings.sqlite", "settings.sqlite-wal"};
    EXPECT_EQ(OnlyFileNames(dir), files) << "nothing set aside, no second journal";
}

// Folders where the store cannot be written: a clear message, and the file stays as it is.
TEST(SettingsTest, AFolderThatCannotBeWrittenLeavesTheStoreAsItIs) {
    // spoil changes the folder after the store has been closed, and mention is a piece of text the
    // resulting message must contain.
    struct Case {
        const char* name;
        std::function<void(const TempDir&)> spoil;
        const char* mention;
    };
    const Case cases[] = {
        {"a journal that is a symbolic link",
         [](const TempDir& d) {
             // The link can only be created if the closed store left no journal under this name.
             // Its target is never created, so the link leads nowhere.
             std::filesystem::create_symlink(d / "elsewhere", d / "settings.sqlite-wal");
         },
         "symbolic link"},
        {"a read-only folder", [](const TempDir&) {}, "cannot be written"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir / "settings.sqlite";
        {
            Settings s(path);
            s.SetInt("ORV_COIN", 1250);
        }
        c.spoil(dir);
        const std::string before = ReadBytes(path);
        // The case is recognised by its text, so the name here and the one in the table must stay
        // the same. Its spoil step is empty because the helper changes the folder's mode itself.
        const bool readOnly = std::string(c.name) == "a read-only folder";
        const ChildResult result =
            readOnly ? OpenAsAnotherUserInReadOnlyFolder(dir, path) : OpenHere(path);
        EXPECT_EQ(result.health, static_cast<int>(Settings::Health::Unusable));
        EXPECT_NE(result.message.find(c.mention), std::string::npos) << result.message;
        EXPECT_EQ(result.message.find("moved it"), std::string::npos);
        EXPECT_EQ(ReadBytes(path), before);
        // Removes the link itself, not what it points to, and does nothing when there is no such
        // file. Without this step the store below would meet the same obstacle again.
        std::filesystem::remove(dir / "settings.sqlite-wal");
        Settings again(path);
        EXPECT_EQ(again.GetInt("ORV_COIN"), 1250);
    }
}

// A fresh folder on a full disk: the store is unusable, and no empty settings.sqlite is left
// behind as if it held the player's progress.
TEST(SettingsTest, AFreshFolderOnAFullDiskIsLeftWithoutAStore) {
    TempDir dir;
    const std::string folder = dir / "data";
    std::filesystem::create_directories(folder);
    const auto end = testing_support::RunInChild([&] {
        testing_support::FullDisk disk(folder);
        // The room is taken away before the store is opened, so that its very first write already
        // fails.
        disk.LeaveRoom(0);
        Settings s(folder + "/settings.sqlite");
        const bool unusable = s.health() == Settings::Health::Unusable &&
                              s.message().find("left as") != std::string::npos;
        // With an error code, exists reports a failure through ec instead of throwing inside the
        // child.
        std::error_code ec;
        const bool noStore = !std::filesystem::exists(folder + "/settings.sqlite", ec) &&
                             !std::filesystem::exists(folder + "/settings.sqlite-wal", ec);
        if (!unusable || !noStore) std::fprintf(stderr, "%s\n", s.message().c_str());
        // Although no file exists, a value that is set can be read back, so the game can go on for
        // this session with an unusable store.
        return unusable && noStore && s.SetInt("ORV_COIN", 5) && s.GetInt("ORV_COIN") == 5;
    });
    EXPECT_EQ(end, testing_support::ChildEnd::Returned) << testing_support::NameOf(end);
}

TEST(SettingsTest, ATransactionStoresItsWritesTogetherOrNone) {
    TempDir dir;
    const std::string path = dir / "settings.sqlite";
    Settings s(path);
    s.SetInt("ORV_COIN", 5000);
    {
        // Leaving the scope without Commit takes back the 4000, and the 5000 written before the
        // transaction shows again.
        Settings::Transaction dropped(s);
        ASSERT_TRUE(dropped.began());
        s.SetInt("ORV_COIN", 4000);
        EXPECT_EQ(s.GetInt("ORV_COIN"), 4000) << "its own writes are seen inside";
        Settings::Transaction nested(s);
        EXPECT_FALSE(nested.began()) << "one at a time";
    }  // left without a commit
    EXPECT_EQ(s.GetInt("ORV_COIN"), 5000);
    {
        // Here the destructor runs after a successful Commit and must leave both writes in place.
        Settings::Transaction kept(s);
        s.SetInt("ORV_COIN", 4000);
        s.SetInt("engine0", 1);
        EXPECT_TRUE(kept.Commit());
    }
    Settings::Transaction late(s);  // a later one begins again
    EXPECT_TRUE(late.Commit());
    EXPECT_EQ(s.GetInt("ORV_COIN"), 4000);
    EXPECT_EQ(s.GetInt("engine0"), 1);
}

TEST(SettingsTest, DumpListsTypedValuesByKey) {
    Settings s(":memory:");
    s.SetString("b", "text");
    s.SetInt("a", 1);
    s.SetFloat("c", 2.5f);
    // The keys were written as b, a, c, so the order checked below comes from the sorting and not
    // from the order of writing.
    auto all = s.Dump();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].key, "a");
    EXPECT_EQ(all[0].intValue, 1);
    EXPECT_EQ(all[1].text, "text");
    EXPECT_DOUBLE_EQ(all[2].floatValue, 2.5);
}

TEST(XmlTest, DeepOrBrokenTextsAreRefusedWithAReason) {
    std::string problem;
    EXPECT_TRUE(platform::ParseXml(
        R"(<Resources><string name="txt-ok" text="OK"/><group><string/></group></Resources>)",
        problem));
    // The text is balanced, so depth is the only reason to refuse it. With 100000 levels, a parser
    // that recursed without a limit would risk running out of stack.
    std::string deep;
    for (int i = 0; i < 100000; ++i) deep += "<a>";
    for (int i = 0; i < 100000; ++i) deep += "</a>";
    EXPECT_FALSE(platform::ParseXml(deep, problem));
    EXPECT_NE(problem.find("nested deeper than 16 levels"), std::string::npos) << problem;
    EXPECT_FALSE(platform::ParseXml("<Resources><string>", problem));
    EXPECT_NE(problem.find("at byte"), std::string::npos) << problem;
}

TEST(Utf8Test, InvalidBytesAreFoundAndReplacedAndEchoesCutAtACharacter) {
    // Each text comes with whether it is valid. In the first bad one, C3 announces a two-byte
    // character, but 28 is no continuation byte, as those run from 80 to BF.
    const std::pair<std::string, bool> texts[] = {
        {"plain", true},
        {"caf\xC3\xA9 \xE6\x97\xA5", true},
        {"\xC3\x28", false},
        {"\xC0\xAF", false} /* overlong */,
        {"\xED\xA0\x80", false} /* surrogate */,
        {"\xF4\x90\x80\x80", false} /* > U+10FFFF */,
        {"\xE6\x97", false} /* cut short */,
    };
    for (const auto& [text, valid] : texts) {
        EXPECT_EQ(platform::IsValidUtf8(text), valid) << text;
        // Whatever goes in, the repaired text must pass the same check that may have refused the
        // original.
        EXPECT_TRUE(platform::IsValidUtf8(platform::ValidUtf8(text))) << text;
    }
    // FF occurs nowhere in UTF-8 and becomes U+FFFD, the bytes EF BF BD. The literals are split
    // because a "b" right after the escape would be read as another hex digit.
    EXPECT_EQ(platform::ValidUtf8("a\xFF"
                                  "b"),
              "a\xEF\xBF\xBD"
              "b");
    // The limit counts bytes: three would end between C3 and A9, so the cut moves back to two. The
    // dots come on top of the limit, and a text of exactly three bytes, as below, is not cut.
    EXPECT_EQ(platform::Shortened("ab\xC3\xA9"
                                  "cd",
                                  3),
              "ab...")
        << "never half a character";
    EXPECT_EQ(platform::Shortened("abc", 3), "abc");
}

TEST(LogTest, CaptureAndTimePrefix) {
    platform::LogCapture log;
    platform::Log::Debug("plain");
    platform::Log::SetTimeSource([] { return 1.23456; });
    platform::Log::Debug("timed");
    // The time source is set for the whole log and not for this capture, so it has to be taken out
    // again or later lines would carry a time as well.
    platform::Log::SetTimeSource({});
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0], "plain");
    EXPECT_EQ(log.lines()[1], "1.235 timed");
}

}  // namespace
