/*
 * Damages store files on purpose and checks what the next Prefs opened on that directory makes of
 * them. The setup flushes twice, which leaves a main file with 1000 and a backup with 500, so the
 * value read back tells which file was used. Log text is drained with newLog() before the
 * reopening, so that later checks see just what the recovery reported.
 */
#include <functional>

#include "engine/persist/prefs.h"
#include "engine/persist/prefs_file.h"
#include "engine/persist/prefs_fixture.h"

namespace gw::test {
namespace {

// Ways a store file gets damaged on a device.
struct Damage {
  const char* name;
  std::function<std::string(const std::string&)> apply;
  const char* reason;  // part of the logged explanation
};

// Each entry turns the text of a good store into a damaged one and names the words its log line
// must contain. The lambdas search for "1000" and for an integer entry, so they depend on what
// writeTwoGenerations stores.
const std::vector<Damage>& damages() {
  static const std::vector<Damage> list = {
      {"garbage", [](const std::string&) { return std::string("\x89PNG\r\n\x1a\nnot a store"); },
       "missing header"},
      {"empty", [](const std::string&) { return std::string(); }, "empty"},
      {"truncated", [](const std::string& s) { return s.substr(0, s.size() / 2); }, "truncated"},
      {"flipped byte",
       [](const std::string& s) {
         std::string t = s;
         t[t.find("1000")] = '9';  // still parses, but the checksum no longer matches
         return t;
       },
       "checksum"},
      {"dropped entry",
       [](const std::string& s) {
         // Cuts from the newline before the first integer entry up to the newline that ends it, so
         // the remaining lines stay well formed and one entry is short.
         auto a = s.find("\ni ");
         return s.substr(0, a) + s.substr(s.find('\n', a + 1));
       },
       "count"},
      {"trailing junk", [](const std::string& s) { return s + "i extra 1\n"; }, "after the end"},
  };
  return list;
}

class PrefsRecoveryTest : public PrefsTest {
 protected:
  // Leaves a main file with CashWin 1000 and a backup holding the earlier 500.
  void writeTwoGenerations(const std::filesystem::path& where) {
    Prefs p(where);
    p.setInt("CashWin", 500);
    p.setString("SetCarryTex", "CarryTex01");
    // This flush puts 500 on disk; without it the second flush would have no earlier generation to
    // keep as the backup.
    ASSERT_TRUE(p.flushNow());
    p.setInt("CashWin", 1000);
    ASSERT_TRUE(p.flushNow());
  }
  static std::filesystem::path mainFile(const std::filesystem::path& where) {
    return where / std::string(Prefs::kFileName);
  }
};

TEST_F(PrefsRecoveryTest, DamagedFileIsSetAsideAndTheLastGoodCopyUsed) {
  for (const auto& d : damages()) {
    SCOPED_TRACE(d.name);
    // A new directory for each kind of damage keeps the count of set-aside copies at one.
    TempDir caseDir;
    const auto& where = caseDir.path();
    writeTwoGenerations(where);
    writeText(mainFile(where), d.apply(readText(mainFile(where))));
    newLog();

    Prefs p(where);
    EXPECT_EQ(p.getInt("CashWin"), 500);
    EXPECT_EQ(p.getString("SetCarryTex"), "CarryTex01");
    std::string log = newLog();
    EXPECT_NE(log.find("error: prefs: store file '" + mainFile(where).string() + "'"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find(d.reason), std::string::npos) << log;
    EXPECT_EQ(filesContaining(where, ".corrupt-").size(), 1u);
    // The recovered state is written back as the main file.
    ASSERT_TRUE(p.flushNow());
    EXPECT_EQ(Prefs(where).getInt("CashWin"), 500);
  }
}

TEST_F(PrefsRecoveryTest, WithNoGoodCopyTheStoreStartsFresh) {
  writeTwoGenerations(dir.path());
  writeText(mainFile(dir.path()), "junk");
  // With the backup ruined as well, both files are set aside, hence the two copies expected below.
  writeText(prefs_file::backupPath(mainFile(dir.path())), "junk too");
  newLog();
  Prefs p(dir.path());
  EXPECT_FALSE(p.hasKey("CashWin"));
  EXPECT_NE(newLog().find("starting a fresh store"), std::string::npos);
  EXPECT_EQ(filesContaining(dir.path(), ".corrupt-").size(), 2u);
  p.setInt("CashWin", 1);
  EXPECT_TRUE(p.flushNow());
}

TEST_F(PrefsRecoveryTest, LeftoverTempFileFromACrashIsIgnored) {
  writeTwoGenerations(dir.path());
  // The temp file says 3 and the main file 1000, so reading 1000 with an empty log shows that the
  // leftover was neither used nor reported.
  writeText(prefs_file::tempPath(mainFile(dir.path())), "GWPREFS 1\ni CashWin 3");  // half written
  Prefs p(dir.path());
  EXPECT_EQ(p.getInt("CashWin"), 1000);
  EXPECT_EQ(newLog(), "");
}

}  // namespace
}  // namespace gw::test
