/*
 * Checks how InfoFile loads, repairs and saves the player's settings in the sealed file sav.dat.
 * Constructing an InfoFile already loads the file, and writes it when it is absent, damaged or
 * incomplete, so a test has to set up the scratch directory and any prepared file first. Setters
 * then change memory only, until save() is called. Results are read back through the sealed-file
 * functions or a second InfoFile, so that what is on disk is checked apart from what the first
 * object holds.
 */
#include "data/InfoFile.h"

#include <gtest/gtest.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "lib/crypto/SEED_32bitC.h"
#include "lib/file/SealedFile.h"
#include "platform/Files.h"
#include "tests/lib/file/HostileFiles.h"
#include "tests/lib/file/ScratchDir.h"

namespace {

using Data::InfoFile;

// The build's file key, for sealing a text that no document could be written as.
constexpr char kTestCipherKey[17] = {MATGO_FILE_CIPHER_KEY_BYTES 0};

// Encrypt writes straight into the string, so it gets its full OutputLength size beforehand; the
// length that Encrypt reports is not used.
std::string sealPlain(const std::string& plain) {
    std::string out(static_cast<size_t>(SEED_32bitC::OutputLength(static_cast<int>(plain.size()))), '\0');
    int length = 0;
    SEED_32bitC::Encrypt(plain.data(), static_cast<int>(plain.size()), kTestCipherKey, out.data(), &length);
    return out;
}

// Tests compare this as text, so the order of the members matters as well as their values.
constexpr const char* kDefaults =
    "{\"about_version\":0,\"game_sound\":true,\"game_vibration\":false,\"game_speed\":3,\"game_color\":3}";

// The settings as stored in sav.dat, as compact JSON.
std::string storedSettings() {
    rapidjson::Document doc;
    // The marker is not JSON, so a failed read shows up as a mismatch in the calling test.
    if (TavoLib::File::readSealed(InfoFile::kFileName, doc) != TavoLib::File::ReadStatus::Loaded)
        return "(unreadable)";
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    doc.Accept(writer);
    return buffer.GetString();
}

// ASSERT_TRUE needs a function returning void, and a failure leaves only this helper: the calling
// test runs on.
void storeSettings(const char* json) {
    rapidjson::Document doc;
    doc.Parse(json);
    ASSERT_TRUE(TavoLib::File::writeSealed(InfoFile::kFileName, doc));
}

std::string fileBytes(const ScratchDir& dir) {
    return platform::readWholeFile(dir.file(InfoFile::kFileName)).value_or("(missing)");
}

TEST(InfoFile, FirstStartWritesTheDefaults) {
    ScratchDir dir;
    InfoFile settings;
    EXPECT_EQ(storedSettings(), kDefaults);
    EXPECT_FLOAT_EQ(settings.getSoundVolume(), 0.7f);
    EXPECT_TRUE(settings.isSoundsEnabled());
    EXPECT_FALSE(settings.isVibrationEnabled());
    EXPECT_EQ(settings.getSpeed(), 3);
    EXPECT_EQ(settings.getColor(), 3);
    EXPECT_EQ(settings.getAboutVersion(), 0);
    // The two ids have no default: they read as null, not as an empty string, and are absent from
    // the file written above.
    EXPECT_EQ(settings.getUUID(), nullptr);
    EXPECT_EQ(settings.getGuestID(), nullptr);
}

TEST(InfoFile, RetiredColourReadsAsDefaultWithoutARewrite) {
    ScratchDir dir;
    storeSettings(
        "{\"about_version\":7,\"game_sound\":true,\"game_vibration\":true,\"game_speed\":2,\"game_color\":"
        "5}");
    // The file holds colour 5 and the getter gives 3. Had the load written that 3 back, the sealed
    // bytes would differ from these.
    const std::string before = fileBytes(dir);
    InfoFile settings;
    EXPECT_EQ(settings.getColor(), 3);
    EXPECT_EQ(settings.getSpeed(), 2);
    EXPECT_EQ(fileBytes(dir), before);
}

TEST(InfoFile, StoredSoundOffGivesVolumeZero) {
    ScratchDir dir;
    storeSettings(
        "{\"about_version\":0,\"game_sound\":false,\"game_vibration\":false,\"game_speed\":3,\"game_color\":"
        "1}");
    InfoFile settings;
    EXPECT_FALSE(settings.isSoundsEnabled());
    EXPECT_FLOAT_EQ(settings.getSoundVolume(), 0.0f);
    // The volume follows the switch in both directions, 0.7 when on and 0 when off, even if the
    // file was loaded with sound off.
    settings.setSoundsEnabled(true);
    EXPECT_FLOAT_EQ(settings.getSoundVolume(), 0.7f);
    settings.setSoundsEnabled(false);
    EXPECT_FLOAT_EQ(settings.getSoundVolume(), 0.0f);
    EXPECT_FALSE(settings.isSoundsEnabled());
}

TEST(InfoFile, MissingAndMistypedSettingsAreRepairedAndSaved) {
    ScratchDir dir;
    storeSettings("{\"game_speed\":5,\"uuid\":\"device-1\",\"game_sound\":\"yes\"}");
    InfoFile settings;
    // Members already present keep their places: the mistyped game_sound becomes true where it
    // stood, third, and the missing ones are appended. The valid speed 5 and the uuid are left as
    // they were.
    EXPECT_EQ(storedSettings(),
              "{\"game_speed\":5,\"uuid\":\"device-1\",\"game_sound\":true,\"about_version\":0,"
              "\"game_vibration\":false,\"game_color\":3}");
    EXPECT_STREQ(settings.getUUID(), "device-1");
    EXPECT_FLOAT_EQ(settings.getSoundVolume(), 0.7f);
}

TEST(InfoFile, DamagedFileIsKeptAsideThenReplacedByDefaults) {
    ScratchDir dir;
    ASSERT_TRUE(platform::writeFileAtomically(dir.file("sav.dat"), "not sealed at all", 17));
    InfoFile settings;
    EXPECT_EQ(storedSettings(), kDefaults);
    EXPECT_EQ(platform::readWholeFile(dir.file("sav.dat.damaged")), "not sealed at all");
}

// Each of these once stopped the game at every start (a crash, a hang, the memory filled).
TEST(InfoFile, HostileFilesAreKeptAsideThenReplacedByDefaults) {
    ScratchDir dir;
    const std::string path = dir.file("sav.dat");
    // This text is sealed with the right key, so decrypting it succeeds and it is the nesting
    // itself that the reader has to refuse.
    const std::string deep =
        sealPlain("{\"game_speed\":" + std::string(100000, '[') + "1" + std::string(100000, ']') + "}");
    std::vector<HostileFile> files = specialFiles();
    files.insert(files.begin(), {"100000 nested arrays", [&](const std::string& p) {
                                     ASSERT_TRUE(platform::writeFileAtomically(p, deep.data(), deep.size()));
                                 }});
    // Each file needs a new InfoFile, because it is the constructor that meets the bad file and
    // puts the defaults in its place.
    withEachFile(path, files, [] {
        InfoFile settings;
        EXPECT_EQ(storedSettings(), kDefaults);
    });
    struct stat st {};
    // Files kept aside earlier are not replaced; later ones get a numbered name. lstat looks at
    // the entry without opening it, as opening a FIFO to read can block, and the type check shows
    // that the FIFO itself was moved, not its contents copied.
    EXPECT_EQ(::lstat(dir.file("sav.dat.damaged.3").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST(InfoFile, DamagedFileThatCannotBeKeptAsideIsNeverWrittenOver) {
    ScratchDir scratch;
    // In this directory sav.dat itself can be written, but there is no way to keep it aside. The
    // object still works with defaults in memory, while save() has to refuse, since writing would
    // destroy the only copy of the damaged file.
    const std::string deep = scratch.crampedDir(InfoFile::kFileName);
    platform::setWritableDir(deep);
    ASSERT_TRUE(platform::writeFileAtomically(deep + InfoFile::kFileName, "junk", 4));
    InfoFile settings;
    EXPECT_EQ(settings.getSpeed(), 3);
    settings.setSpeed(1);
    EXPECT_FALSE(settings.save());
    EXPECT_EQ(platform::readWholeFile(deep + InfoFile::kFileName), "junk");
    // The writable directory is a process-wide setting, so it is pointed back at the scratch
    // directory.
    platform::setWritableDir(scratch.path());
}

TEST(InfoFile, SettersReachTheFileOnlyThroughSave) {
    ScratchDir dir;
    InfoFile settings;
    settings.setAboutVersion(12);
    settings.setVibrationEnabled(true);
    settings.setSpeed(1);
    settings.setColor(4);
    settings.setUUID("device-2");
    settings.setGuestID("guest-1");
    // Setting an id twice must replace the first value; the reloaded object below has to see
    // guest-2.
    settings.setGuestID("guest-2");
    EXPECT_EQ(storedSettings(), kDefaults);
    ASSERT_TRUE(settings.save());

    InfoFile reloaded;
    EXPECT_EQ(reloaded.getAboutVersion(), 12);
    EXPECT_TRUE(reloaded.isVibrationEnabled());
    EXPECT_EQ(reloaded.getSpeed(), 1);
    EXPECT_EQ(reloaded.getColor(), 4);
    EXPECT_STREQ(reloaded.getUUID(), "device-2");
    EXPECT_STREQ(reloaded.getGuestID(), "guest-2");
}

// The opponent is written only once the player chooses one; an absent, mistyped or unknown value reads as
// the service's choice, and each choice names the level the service is asked for.
TEST(InfoFile, TheChosenOpponentAndTheLevelItAsksFor) {
    ScratchDir dir;
    InfoFile settings;
    EXPECT_EQ(settings.getOpponent(), 0);
    EXPECT_STREQ(settings.getOpponentLevel(), "");
    struct Case {
        int choice, stored;
        const char* level;
    };
    // Choices outside 0 to 3 come back as 0 with an empty level. The 0 after the 3 shows that
    // going back to the service's choice replaces a stored level.
    const Case cases[] = {{1, 1, "easy"}, {2, 2, "hard"}, {3, 3, "master"}, {0, 0, ""}, {4, 0, ""}, {-1, 0, ""}};
    for (const Case& c : cases) {
        settings.setOpponent(c.choice);
        ASSERT_TRUE(settings.save());
        const InfoFile reloaded;
        EXPECT_EQ(reloaded.getOpponent(), c.stored) << c.choice;
        EXPECT_STREQ(reloaded.getOpponentLevel(), c.level) << c.choice;
    }
    for (const char* stored : {"\"hard\"", "7", "-2"}) {
        // Drops the closing brace of the defaults and appends the member and a new brace, giving
        // ...,"game_color":3,"game_opponent":7} for the second value.
        storeSettings((std::string(kDefaults).substr(0, std::string(kDefaults).size() - 1) +
                       ",\"game_opponent\":" + stored + "}")
                          .c_str());
        const InfoFile read;
        EXPECT_EQ(read.getOpponent(), 0) << stored;
    }
}

TEST(InfoFile, FailedSaveIsReported) {
    ScratchDir dir;
    InfoFile settings;
    // A directory under the temporary file's name makes the atomic write fail before sav.dat is
    // touched, so the old contents survive.
    ASSERT_TRUE(platform::makeDirs(dir.file("sav.dat.tmp")));
    settings.setSpeed(2);
    EXPECT_FALSE(settings.save());
    EXPECT_EQ(storedSettings(), kDefaults);
    // A load that has to complete the file says when it could not.
    ASSERT_EQ(::rmdir(dir.file("sav.dat.tmp").c_str()), 0);
    // This store uses the same temporary name, so the blocking directory has to be gone before it
    // and is put back after it.
    storeSettings("{\"game_speed\":2}");
    ASSERT_TRUE(platform::makeDirs(dir.file("sav.dat.tmp")));
    // The result tells whether the completed file could be saved, not whether the settings were
    // read: speed 2 is in memory all the same. With the directory removed, the next load completes
    // the file and succeeds.
    EXPECT_FALSE(settings.load());
    EXPECT_EQ(settings.getSpeed(), 2);
    ASSERT_EQ(::rmdir(dir.file("sav.dat.tmp").c_str()), 0);
    EXPECT_TRUE(settings.load());
}

}  // namespace
