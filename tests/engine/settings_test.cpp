/*
 * Checks that settings survive being closed and opened again, and that a damaged file or an
 * unusable folder costs saved values but never stops the program. Each test that stores values
 * works in a temporary folder and reads them back through a second Settings object or directly
 * from the files on disk. The last test covers the choice of the profile folder, which depends on
 * the process environment.
 */
#include "engine/settings/settings.h"

#include <gtest/gtest.h>

#include "core/file_text.h"
#include "core/log.h"
#include "engine/settings/atomic_file.h"
#include "engine_test_support.h"

namespace ombrel::engine {
namespace {

TEST(Settings, ValuesSurviveARestartWithTheirTypesAndDefaults) {
    testing::TempAssets folder;  // used here as a profile folder
    {
        // The enclosing block ends this object before the folder is opened again, so the values
        // read below can only come from disk.
        Settings settings(folder.Root());
        EXPECT_EQ(settings.GetInt("Privacy"), 0);
        EXPECT_EQ(settings.GetText("InstallDate", "UNSET"), "UNSET");
        settings.SetInt("Privacy", 1);
        settings.SetText("FTEPushesD1", "SHOWN");
        // The quotes and the line break have to be escaped in the file and restored on reading.
        settings.SetText("NextRate", "2026-01-04 10:00:00 \"quoted\"\n");
        settings.SetInt("Sound", 1);
        settings.Remove("Sound");
    }
    Settings reread(folder.Root());
    EXPECT_EQ(reread.GetInt("Privacy"), 1);
    EXPECT_EQ(reread.GetText("FTEPushesD1", "UNSHOWN"), "SHOWN");
    EXPECT_EQ(reread.GetText("NextRate"), "2026-01-04 10:00:00 \"quoted\"\n");
    EXPECT_FALSE(reread.Has("Sound"));
    EXPECT_EQ(reread.GetInt("FTEPushesD1", 7), 7);  // a text read as a number gives the default
    // A completed save must not leave its temporary file behind.
    EXPECT_FALSE(std::filesystem::exists(folder.Root() / "settings.json.writing"));
}

TEST(Settings, ADamagedFileGivesDefaultsALogLineAndIsKeptAside) {
    // In order: cut short, an array where an object belongs, a fraction where a whole number
    // belongs, and text that is not JSON.
    const char* damaged[] = {"{\"Privacy\": 1,", "[1, 2]", "{\"Privacy\": 1.5}", "\x01\x02garbage"};
    for (const char* text : damaged) {
        testing::TempAssets folder;
        folder.Write("settings.json", text);
        // The capture starts before Settings is made, so a line logged during loading is caught.
        log::Capture capture;
        Settings settings(folder.Root());
        EXPECT_EQ(settings.GetInt("Privacy"), 0) << text;
        EXPECT_TRUE(capture.Contains("settings.json were damaged")) << text;
        EXPECT_EQ(ReadWholeFile(folder.Root() / "settings.json.damaged"), std::string(text));
        settings.SetInt("Privacy", 1);  // and it can be saved afresh
        // The first Settings is still alive here, so the value must have been written by SetInt
        // itself and not on destruction.
        EXPECT_EQ(Settings(folder.Root()).GetInt("Privacy"), 1);
    }
}

TEST(Settings, AnUnwritableFolderIsLoggedAndTheValueKeptForThisRun) {
    testing::TempAssets folder;
    folder.Write("blocked", "a file where the profile folder should be");
    log::Capture capture;
    // A plain file stands where the folder should be, so saving fails whatever rights the user
    // has.
    Settings settings(folder.Root() / "blocked");
    settings.SetInt("Music", 1);
    EXPECT_EQ(settings.GetInt("Music"), 1);
    EXPECT_TRUE(capture.Contains("Could not save the settings"));
}

TEST(Settings, ProfileFolderPrefersTheFlagThenXdg) {
    EXPECT_EQ(Settings::ProfileFolder(std::filesystem::path("/tmp/p")), std::filesystem::path("/tmp/p"));
    const char* old = std::getenv("XDG_DATA_HOME");
    // The text is copied because later setenv calls may invalidate the pointer from getenv. After
    // that, old only tells whether the variable was set.
    const std::string saved = old ? old : "";
    ::setenv("XDG_DATA_HOME", "/data/home", 1);
    EXPECT_EQ(Settings::ProfileFolder(), std::filesystem::path("/data/home/ombrel"));
    ::setenv("XDG_DATA_HOME", "relative/is/ignored", 1);
    EXPECT_NE(Settings::ProfileFolder(), std::filesystem::path("relative/is/ignored/ombrel"));
    if (old) {
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    } else {
        ::unsetenv("XDG_DATA_HOME");
    }
}

}  // namespace
}  // namespace ombrel::engine
