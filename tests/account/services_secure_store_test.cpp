// The secure store: secrets survive a restart, stay out of sight on disk,
// and a damaged store starts empty instead of failing.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/services/secure_store.h"
#include "engine/testing/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using engine::FileSecureStore;

// Reads the bytes unchanged in binary mode. A file that can't be opened gives an empty string, in
// which no search finds anything, so checks that text is absent need another check that the file
// exists.
std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Keeps the permission bits alone, without the file type. A failed stat gives 0, so a missing file
// can't pass for one of mode 0600.
unsigned Mode(const fs::path& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) return 0;
  return st.st_mode & 0777;
}

class ServicesSecureStoreFile : public ::testing::Test {
 protected:
  engine::testing::ScratchDir dir_{"secure_store_test"};
  fs::path store_ = dir_ / "persistent";
};

TEST_F(ServicesSecureStoreFile, SurvivesARestartWithFilesOfMode0600AndNoPlainText) {
  // The length is spelled out because the text holds a zero byte: built from the literal alone,
  // the string would end after "to". With 7 it keeps all of t, o, 0, k, e, n and 0xff.
  const std::string binary("to\0ken\xff", 7);
  {
    // The inner scope ends this store before the files are read, so what the second store finds
    // below can have come from disk alone.
    FileSecureStore store(store_);
    EXPECT_FALSE(store.get("Password"));
    ASSERT_TRUE(store.set("Password", "hunter2|with|bars"));
    ASSERT_TRUE(store.set("RefreshAuth", binary));
    ASSERT_TRUE(store.set("Gone", "soon"));
    ASSERT_TRUE(store.remove("Gone"));
    // Removing a name that was not set counts as success.
    ASSERT_TRUE(store.remove("NeverThere"));
  }
  const fs::path data = store_ / FileSecureStore::data_file_name;
  const fs::path key = store_ / FileSecureStore::key_file_name;
  // This also proves that the data file exists, which the searches for plain text below rely on.
  EXPECT_EQ(Mode(data), 0600u);
  EXPECT_EQ(Mode(key), 0600u);
  EXPECT_EQ(fs::file_size(key), 32u);
  const std::string onDisk = ReadAll(data);
  // The part before the first bar is searched, so the secret would be found even if the bars were
  // written differently. The name is searched too, since names must be hidden as well as values.
  EXPECT_EQ(onDisk.find("hunter2"), std::string::npos);
  EXPECT_EQ(onDisk.find("Password"), std::string::npos);

  FileSecureStore restarted(store_);
  EXPECT_EQ(restarted.get("Password"), "hunter2|with|bars");
  EXPECT_EQ(restarted.get("RefreshAuth"), binary);
  EXPECT_FALSE(restarted.get("Gone"));
}

TEST_F(ServicesSecureStoreFile, ADamagedStoreIsSetAsideAndStartsEmpty) {
  // Each case spoils a closed store's folder in one way; the checks after it are the same for the
  // whole table. The lambdas capture nothing, so they convert to plain function pointers.
  struct Case {
    const char* name;
    void (*damage)(const fs::path& folder);
  };
  const Case cases[] = {
      {"altered data",
       [](const fs::path& folder) {
         const fs::path data = folder / FileSecureStore::data_file_name;
         std::string bytes = ReadAll(data);
         // Flipping one bit is sure to change the byte while the file keeps its length, so the
         // store has to notice altered content and not just a wrong size.
         bytes[bytes.size() - 1] ^= 0x20;
         // The unnamed stream closes at the end of the statement, so the bytes are in the file
         // before the store is opened again.
         std::ofstream(data, std::ios::binary | std::ios::trunc) << bytes;
       }},
      {"lost key", [](const fs::path& folder) { fs::remove(folder / FileSecureStore::key_file_name); }},
      {"short key",
       [](const fs::path& folder) {
         std::ofstream(folder / FileSecureStore::key_file_name, std::ios::binary | std::ios::trunc)
             << "short";
       }},
      {"truncated data",
       [](const fs::path& folder) { fs::resize_file(folder / FileSecureStore::data_file_name, 7); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A folder for each case, so that a file set aside in one case can't satisfy the check in the
    // next.
    const fs::path folder = dir_ / c.name;
    {
      FileSecureStore store(folder);
      ASSERT_TRUE(store.set("UserAuth", "access"));
    }
    c.damage(folder);
    FileSecureStore reopened(folder);
    EXPECT_FALSE(reopened.get("UserAuth"));
    bool setAside = false;
    // rfind with position 0 tests for a prefix. The data file is the one looked for in the key
    // cases too: without its key it can't be read, so it is set aside as well.
    for (const auto& entry : fs::directory_iterator(folder))
      setAside = setAside || entry.path().filename().string().rfind("secure-store.bin.corrupt-", 0) == 0;
    EXPECT_TRUE(setAside);
    // The store works again at once.
    ASSERT_TRUE(reopened.set("UserAuth", "again"));
    // A new store reads the value back, which shows that the write reached the disk and not just
    // the memory of the reopened store.
    EXPECT_EQ(FileSecureStore(folder).get("UserAuth"), "again");
  }
}

TEST_F(ServicesSecureStoreFile, StoresSharingAFolderKeepEachOthersSecrets) {
  // Both open an empty folder: neither has a key yet, and each must end up
  // sealing with the one the first writer made.
  FileSecureStore first(store_);
  FileSecureStore second(store_);
  ASSERT_TRUE(first.set("UserAuth", "a1"));
  // The second store was opened before the first one wrote, so its write has to keep a UserAuth it
  // did not see when it opened.
  ASSERT_TRUE(second.set("TRIAL_USERNAME", "guest-7"));
  ASSERT_TRUE(first.set("RefreshAuth", "r1"));
  ASSERT_TRUE(second.remove("UserAuth"));
  // The first store set UserAuth itself and the second has removed it since. This write must not
  // bring it back from what the first store remembers.
  ASSERT_TRUE(first.set("Password", "p1"));
  FileSecureStore third(store_);
  EXPECT_EQ(third.get("TRIAL_USERNAME"), "guest-7");
  EXPECT_EQ(third.get("RefreshAuth"), "r1");
  EXPECT_EQ(third.get("Password"), "p1");
  EXPECT_FALSE(third.get("UserAuth"));
  // Had the two stores sealed with different keys, one would have found the other's data
  // unreadable and set it aside, leaving a file with "corrupt" in its name.
  for (const auto& entry : fs::directory_iterator(store_))
    EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos) << entry.path();
}

TEST_F(ServicesSecureStoreFile, LinksInTheFolderAreNeverFollowed) {
  const fs::path planted = dir_ / "planted";
  fs::create_directories(planted);
  // As long as a real key, so it can't be turned down for its length; being a link has to be
  // reason enough.
  const std::string plantedKey(32, 'k');
  std::ofstream(planted / "key", std::ios::binary) << plantedKey;
  std::ofstream(planted / "victim", std::ios::binary) << "untouched";

  // A key file that is a link: not used to seal, the link itself set aside.
  fs::create_directories(store_);
  fs::create_symlink(planted / "key", store_ / FileSecureStore::key_file_name);
  {
    FileSecureStore store(store_);
    ASSERT_TRUE(store.set("Password", "p"));
  }
  EXPECT_FALSE(fs::is_symlink(store_ / FileSecureStore::key_file_name));
  EXPECT_NE(ReadAll(store_ / FileSecureStore::key_file_name), plantedKey);
  EXPECT_EQ(ReadAll(planted / "key"), plantedKey);
  EXPECT_EQ(FileSecureStore(store_).get("Password"), "p");

  // Temporary names left as links (the old fixed name among them) neither
  // block writes nor lead a write elsewhere.
  for (const char* name : {"secure-store.bin.tmp", "secure-store.key.tmp"})
    fs::create_symlink(planted / "victim", store_ / name);
  {
    FileSecureStore store(store_);
    ASSERT_TRUE(store.set("Password", "p2"));
    ASSERT_TRUE(store.set("UserAuth", "u2"));
  }
  EXPECT_EQ(ReadAll(planted / "victim"), "untouched");
  EXPECT_EQ(FileSecureStore(store_).get("Password"), "p2");

  // A store folder that is a link: nothing is written through it.
  const fs::path linked = dir_ / "linked";
  fs::create_directory_symlink(planted, linked);
  FileSecureStore through(linked);
  // The failed write is reported to the caller, although the value can still be read from this
  // store object.
  EXPECT_FALSE(through.set("Password", "p3"));
  EXPECT_EQ(through.get("Password"), "p3");  // kept for this run
  EXPECT_FALSE(fs::exists(planted / FileSecureStore::data_file_name));
  EXPECT_FALSE(fs::exists(planted / FileSecureStore::key_file_name));
}

TEST(ServicesSecureStoreShared, FollowsABoundStoreAndGoesBackWhenUnbound) {
  auto bound = std::make_unique<engine::MemorySecureStore>();
  // Ownership moves away in the next line, so a plain pointer is kept to compare with and to read
  // through. It is not used once another store is bound.
  engine::SecureStore* raw = bound.get();
  engine::SecureStore::bind_shared(std::move(bound));
  EXPECT_EQ(&engine::SecureStore::shared(), raw);
  engine::SecureStore::shared().set("LastSession", "s-1");
  EXPECT_EQ(raw->get("LastSession"), "s-1");
  engine::SecureStore::bind_shared(std::make_unique<engine::MemorySecureStore>());
  EXPECT_FALSE(engine::SecureStore::shared().get("LastSession"));
}

}  // namespace
