/*
 * Checks a settings store that answers from memory at once and commits to its file later: on a
 * flush, from a background writer, or when the store is destroyed. Many tests therefore close a
 * store by leaving a scope and open another on the same path to see what reached the disk.
 * Captured error lines show whether opening went quietly, and the count of committed writes shows
 * whether the disk was touched.
 */
#include "platform/system/settings_store.hpp"

#include "support/captured_errors.hpp"
#include "support/temp_folder.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <string>
#include <thread>

namespace rt {
namespace {

class SettingsStoreTest : public ::testing::Test {
protected:
    std::filesystem::path File() const { return SettingsStore::DefaultFile(folder_.Path()); }

    testing::TempFolder folder_{"settings"};
    testing::CapturedErrors errors_;
};

void WriteFile(const std::filesystem::path& file, std::string_view contents) {
    std::ofstream(file, std::ios::binary) << contents;
}

TEST_F(SettingsStoreTest, KeepsEachTypeInMemoryAndAcrossAReopen) {
    // Run on the live store and again on the reopened one, so memory and file must agree on every
    // type.
    auto expectStored = [](const SettingsStore& store) {
        EXPECT_EQ(store.GetInt("coins"), 1250);
        EXPECT_EQ(store.GetInt("lowest"), INT_MIN);
        EXPECT_EQ(store.GetFloat("volume"), 0.1f);
        EXPECT_EQ(store.GetString("name"), "Tallo ✓ 速度");
        EXPECT_TRUE(store.HasKey("empty"));
        // An empty string is a stored value, so the fallback must not replace it.
        EXPECT_EQ(store.GetString("empty", "fallback"), "");
    };
    {
        SettingsStore store(File());
        store.SetInt("coins", 1250);
        store.SetInt("lowest", INT_MIN);
        store.SetFloat("volume", 0.1f);
        store.SetString("name", "Tallo ✓ 速度");
        store.SetString("empty", "");
        // Nothing is flushed here; the reopened store finds the values only because closing
        // commits them.
        expectStored(store);
    }
    SettingsStore reopened(File());
    expectStored(reopened);
    EXPECT_TRUE(reopened.CheckIntegrity());
    EXPECT_TRUE(errors_.Lines().empty());
}

TEST_F(SettingsStoreTest, ReadingAnotherTypeGivesTheFallbackBeforeAndAfterAReopen) {
    struct Case {
        const char* key;
        int asInt;
        float asFloat;
        std::string asString;
    };
    // Each row lists what the three getters return for one key. A getter of another type gives its
    // fallback of -1 or "none": 3.0 is not read as the integer 3, nor "7" as a number.
    const Case cases[] = {
        {"int", 7, -1, "none"},
        {"whole float", -1, 3.0f, "none"},
        {"numeric string", -1, -1, "7"},
        {"missing", -1, -1, "none"},
    };
    auto expectTypesKept = [&](const SettingsStore& store, const char* when) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.key) + " " + when);
            EXPECT_EQ(store.GetInt(c.key, -1), c.asInt);
            EXPECT_EQ(store.GetFloat(c.key, -1), c.asFloat);
            EXPECT_EQ(store.GetString(c.key, "none"), c.asString);
        }
    };
    {
        SettingsStore store(File());
        store.SetInt("int", 7);
        store.SetFloat("whole float", 3.0f);
        store.SetString("numeric string", "7");
        expectTypesKept(store, "in memory");
    }
    expectTypesKept(SettingsStore(File()), "after reopening");
}

TEST_F(SettingsStoreTest, WritesOnlyWhatChanged) {
    SettingsStore store(File());
    store.SetInt("coins", 5);
    store.SetString("car", "red");
    store.Flush();
    ASSERT_EQ(store.CommittedWrites(), 2u);

    store.SetInt("coins", 5);
    store.SetString("car", "red");
    // Deleting a key that does not exist changes nothing, so it must not count as a write.
    store.DeleteKey("never set");
    store.Flush();
    EXPECT_EQ(store.CommittedWrites(), 2u) << "rewriting the same values touched the disk";

    store.SetInt("coins", 6);
    store.SetFloat("car", 1.0f);  // the same key as another type is a change
    store.Flush();
    // Two earlier writes plus the new coins value and the changed type of "car" make 4.
    EXPECT_EQ(store.CommittedWrites(), 4u);
}

TEST_F(SettingsStoreTest, BackgroundWriterCommitsWithoutAFlush) {
    SettingsStore store(File(), std::chrono::milliseconds(1));
    store.SetInt("level", 3);
    // Polls because the commit happens on another thread; the limit of 10,000 waits turns a writer
    // that never runs into a failure instead of a hang.
    for (int wait = 0; wait < 10'000 && store.CommittedWrites() == 0; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(store.CommittedWrites(), 1u);
    // A second connection reads only what is committed.
    EXPECT_EQ(SettingsStore(File()).GetInt("level"), 3);
}

TEST_F(SettingsStoreTest, DeletesReachTheFileInTheOrderMade) {
    {
        SettingsStore store(File());
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        store.SetInt("c", 3);
        store.Flush();

        store.DeleteKey("a");
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_EQ(store.GetInt("a", -1), -1);
        store.Flush();

        store.DeleteAll();
        // Set after DeleteAll and before any commit, so the clearing must reach the file first. In
        // the other order this key would be lost.
        store.SetInt("after clearing", 4);
        EXPECT_FALSE(store.HasKey("b"));
    }
    SettingsStore reopened(File());
    EXPECT_FALSE(reopened.HasKey("a"));
    EXPECT_FALSE(reopened.HasKey("b"));
    EXPECT_FALSE(reopened.HasKey("c"));
    EXPECT_EQ(reopened.GetInt("after clearing"), 4);
}

TEST_F(SettingsStoreTest, DamagedFileIsSetAsideAndAFreshOneStarts) {
    const std::string garbage(4096, '\x5a');
    WriteFile(File(), garbage);
    {
        SettingsStore store(File());
        // The damage is reported once while opening, and the store stays usable.
        EXPECT_EQ(errors_.Lines().size(), 1u);
        EXPECT_FALSE(store.HasKey("coins"));
        store.SetInt("coins", 9);
    }
    std::ifstream broken(File().string() + ".broken", std::ios::binary);
    // The damaged file is kept byte for byte under the added ".broken" suffix, so its contents are
    // not lost.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(broken), {}), garbage);

    // Forgets the report from the first opening, so the last check speaks only for the reopened
    // file.
    errors_.Clear();
    SettingsStore reopened(File());
    EXPECT_EQ(reopened.GetInt("coins"), 9);
    EXPECT_TRUE(reopened.CheckIntegrity());
    EXPECT_TRUE(errors_.Lines().empty());
}

TEST_F(SettingsStoreTest, UnreachableFolderLeavesAWorkingStoreInMemory) {
    // A regular file where the folder should be.
    WriteFile(folder_.Path() / "not a folder", "");
    // The parent is a regular file, so no folder or settings file can be made beneath it.
    SettingsStore store(SettingsStore::DefaultFile(folder_.Path() / "not a folder"));
    EXPECT_EQ(errors_.Lines().size(), 1u);

    store.SetString("car", "blue");
    store.Flush();
    EXPECT_EQ(store.GetString("car"), "blue");
    // With no file behind it the store commits nothing, even on a flush, and the integrity check
    // gives false while reads still work.
    EXPECT_EQ(store.CommittedWrites(), 0u);
    EXPECT_FALSE(store.CheckIntegrity());
}

}  // namespace
}  // namespace rt
