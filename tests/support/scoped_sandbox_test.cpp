// The sandbox every saving suite runs in: while it lives the game saves into
// it alone, and afterwards the store and the folder from before are back, so
// no suite sees another's saves.
#include "support/scoped_sandbox.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/system/settings_store.hpp"
#include "platform/system/system_info.hpp"
#include "support/scoped_env.hpp"
#include "support/temp_folder.hpp"

namespace rt::testing {
namespace {

TEST(ScopedSandboxTest, InstallsItsStoreAndFolderAndPutsBackTheOnesBefore) {
    const TempFolder device{"device"};  // the device's own folder, kept off the real one
    const ScopedEnv dataDir{"TALLOMIR_DATA_DIR", device.Path().string()};
    SettingsStore earlier(SettingsStore::DefaultFile(device.Path()));
    SettingsStore* const outside = SettingsStore::SetCurrent(&earlier);

    std::filesystem::path sandboxFolder;
    {
        ScopedSandbox sandbox("sandbox");
        sandboxFolder = sandbox.Folder();
        EXPECT_EQ(SettingsStore::Current(), &sandbox.Store());
        EXPECT_EQ(SystemInfo::PersistentFolder(), sandboxFolder);
    }
    EXPECT_EQ(SettingsStore::Current(), &earlier);
    EXPECT_EQ(SystemInfo::PersistentFolder(), device.Path());
    EXPECT_FALSE(std::filesystem::exists(sandboxFolder)) << "the saves go with the sandbox";
    SettingsStore::SetCurrent(outside);
}

}  // namespace
}  // namespace rt::testing
