// The store never writes what it would refuse to read, a failed write leaves the last good
// file and no temp file, and damaged copies set aside do not pile up.
#include "engine/persist/prefs.h"
#include "engine/persist/prefs_file.h"
#include "engine/persist/prefs_fixture.h"

namespace gw::test {
namespace {

namespace fs = std::filesystem;

class PrefsLimits : public PrefsTest {
 protected:
  fs::path file() const { return dir.path() / std::string(Prefs::kFileName); }
  // A store on disk holding CashWin 1000.
  void writeGood() {
    Prefs p(dir.path());
    p.setInt("CashWin", 1000);
    ASSERT_TRUE(p.flushNow());
  }
  void expectGoodStoreKept() {
    EXPECT_FALSE(fs::exists(fs::symlink_status(prefs_file::tempPath(file()))))
        << "no temp file left";
    EXPECT_NE(readText(file()).find("i CashWin 1000\n"), std::string::npos);
    EXPECT_TRUE(filesContaining(dir.path(), ".corrupt-").empty());
  }
};

TEST_F(PrefsLimits, AStoreOverTheReadLimitIsNotWrittenAndTheLastGoodOneStays) {
  writeGood();
  {
    Prefs p(dir.path());
    p.setString("Huge", std::string(prefs_file::kMaxStoreBytes, 'x'));
    EXPECT_FALSE(p.flushNow());
    EXPECT_FALSE(p.writable());
    EXPECT_NE(p.error().find("over the limit"), std::string::npos) << p.error();
    EXPECT_NE(newLog().find("over the limit"), std::string::npos);
    expectGoodStoreKept();
    // Back under the limit, the store writes again.
    p.setString("Huge", "small");
    EXPECT_TRUE(p.flushNow());
    p.setString("Huge", std::string(prefs_file::kMaxStoreBytes, 'x'));
    EXPECT_FALSE(p.flushNow());
  }
  Prefs again(dir.path());
  EXPECT_EQ(again.getString("Huge"), "small") << "the last store that fit";
}

TEST_F(PrefsLimits, AFullDiskIsReportedAndLeavesNoTempFile) {
  writeGood();
  // Writes to /dev/full fail with "no space left on device".
  fs::create_symlink("/dev/full", prefs_file::tempPath(file()));
  {
    Prefs p(dir.path());
    p.setInt("CashWin", 2000);
    EXPECT_FALSE(p.flushNow());
    EXPECT_NE(p.error().find("No space left"), std::string::npos) << p.error();
    expectGoodStoreKept();
  }
}

TEST_F(PrefsLimits, OnlyTheNewestDamagedCopiesAreKept) {
  for (int i = 0; i < 6; ++i) {
    writeText(file(), "damaged " + std::to_string(i));
    Prefs p(dir.path());
  }
  auto kept = filesContaining(dir.path(), std::string(Prefs::kFileName) + ".corrupt-");
  ASSERT_EQ(kept.size(), prefs_file::kMaxSetAsideCopies);
  std::string newest;
  for (auto& k : kept) newest += readText(k) + ";";
  EXPECT_NE(newest.find("damaged 5"), std::string::npos) << newest;
  EXPECT_EQ(newest.find("damaged 0"), std::string::npos) << newest;
}

}  // namespace
}  // namespace gw::test
