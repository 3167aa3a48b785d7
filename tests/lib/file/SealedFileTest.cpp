#include "lib/file/SealedFile.h"

#include <gtest/gtest.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "lib/crypto/SEED_32bitC.h"
#include "platform/Files.h"
#include "tests/lib/file/ScratchDir.h"

namespace {

using TavoLib::File::readSealed;
using TavoLib::File::readSealedBytes;
using TavoLib::File::sealDocument;
using TavoLib::File::writeSealed;

constexpr char kBuildKey[17] = {MATGO_FILE_CIPHER_KEY_BYTES 0};

std::string compact(const rapidjson::Value& value) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

rapidjson::Document parse(const char* json) {
    rapidjson::Document doc;
    doc.Parse(json);
    return doc;
}

std::string sealWith(const char* key, const std::string& plain) {
    std::string sealed(static_cast<size_t>(SEED_32bitC::OutputLength(static_cast<int>(plain.size()))), '\0');
    int length = 0;
    SEED_32bitC::Encrypt(plain.data(), static_cast<int>(plain.size()), key, sealed.data(), &length);
    return sealed;
}

std::string decipherWithBuildKey(const std::string& sealed) {
    std::string plain(sealed.size(), '\0');
    SEED_32bitC::Decrypt(sealed.data(), static_cast<int>(sealed.size()), kBuildKey, plain.data());
    return plain;
}

bool exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

void putFile(const std::string& path, const std::string& bytes) {
    ASSERT_TRUE(platform::writeFileAtomically(path, bytes.data(), bytes.size()));
}

TEST(SealedFile, BytesOnDiskAreTheCipheredCompactTextWithZeroPadding) {
    ScratchDir dir;
    rapidjson::Document doc =
        parse("{ \"name\" : \"맞고\", \"money\" : 1234567890123, \"list\" : [1, 2, 3] }");
    ASSERT_TRUE(writeSealed("sav.dat", doc));
    const std::string onDisk = platform::readWholeFile(dir.file("sav.dat")).value();

    const std::string json = compact(doc);
    EXPECT_EQ(json.find(' '), std::string::npos);
    ASSERT_EQ(onDisk.size(), (json.size() + 15) / 16 * 16);
    std::string expectedPlain = json;
    expectedPlain.resize(onDisk.size(), '\0');
    EXPECT_EQ(decipherWithBuildKey(onDisk), expectedPlain);
    EXPECT_EQ(onDisk, sealDocument(doc));
    EXPECT_FALSE(exists(dir.file("sav.dat.tmp")));
}

TEST(SealedFile, RoundTripsTextsOfBlockBoundaryLengths) {
    ScratchDir dir;
    // {"a":""} is 8 bytes; the filler puts the text on and around block boundaries.
    for (size_t filler : {0u, 7u, 8u, 9u, 24u, 25u}) {
        SCOPED_TRACE(filler);
        const std::string json = "{\"a\":\"" + std::string(filler, 'x') + "\"}";
        rapidjson::Document written = parse(json.c_str());
        ASSERT_TRUE(writeSealed("data.dat", written));
        EXPECT_EQ(platform::readWholeFile(dir.file("data.dat"))->size(), (json.size() + 15) / 16 * 16);
        rapidjson::Document read;
        ASSERT_TRUE(readSealed("data.dat", read));
        EXPECT_EQ(compact(read), json);
    }
}

TEST(SealedFile, EmptyObjectIsOneBlock) {
    rapidjson::Document empty;
    empty.SetObject();
    const std::string sealed = sealDocument(empty);
    EXPECT_EQ(sealed.size(), 16u);
    rapidjson::Document read;
    ASSERT_TRUE(readSealedBytes(sealed.data(), sealed.size(), read));
    EXPECT_TRUE(read.IsObject());
    EXPECT_EQ(read.MemberCount(), 0u);
}

TEST(SealedFile, BytesBeforeTheFirstBraceAreSkipped) {
    const std::string sealed = sealWith(kBuildKey, "\x01garbage [\"x\"] {\"a\":1}");
    rapidjson::Document read;
    ASSERT_TRUE(readSealedBytes(sealed.data(), sealed.size(), read));
    EXPECT_EQ(compact(read), "{\"a\":1}");
}

TEST(SealedFile, KeyOfTwentyCharactersActsAsItsFirstSixteen) {
    const std::string longKey = std::string(kBuildKey) + "tail";
    const std::string sealed = sealWith(longKey.c_str(), "{\"a\":1}");
    rapidjson::Document read;
    ASSERT_TRUE(readSealedBytes(sealed.data(), sealed.size(), read));
    EXPECT_EQ(compact(read), "{\"a\":1}");
}

TEST(SealedFile, UnreadableContentLeavesTheDocumentAsItWas) {
    const struct {
        const char* what;
        std::string sealed;
    } cases[] = {
        {"no brace", sealWith(kBuildKey, "[1,2,3]")},
        {"broken json", sealWith(kBuildKey, "{\"a\":")},
        {"text after the value", sealWith(kBuildKey, "{\"a\":1} x")},
        {"another key", sealWith("some other key!!", "{\"a\":2}")},
        {"the key's first ten characters", sealWith(std::string(kBuildKey, 10).c_str(), "{\"a\":2}")},
        {"cut mid-block", sealWith(kBuildKey, "{\"a\":3}").substr(0, 9)},
        {"one byte", std::string(1, '{')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        rapidjson::Document doc = parse("{\"keep\":1}");
        EXPECT_FALSE(readSealedBytes(c.sealed.data(), c.sealed.size(), doc));
        EXPECT_EQ(compact(doc), "{\"keep\":1}");
    }
    rapidjson::Document doc = parse("{\"keep\":1}");
    EXPECT_FALSE(readSealedBytes("", 0, doc));
    EXPECT_FALSE(readSealedBytes(nullptr, 16, doc));
    EXPECT_EQ(compact(doc), "{\"keep\":1}");
}

TEST(SealedFile, RandomGarbageNeverChangesTheDocumentUnlessItParses) {
    srand48(20240601);
    for (int round = 0; round < 5000; ++round) {
        std::string garbage(static_cast<size_t>(lrand48() % 300), '\0');
        for (char& byte : garbage) byte = static_cast<char>(lrand48() & 0xFF);
        // Every fourth case has a plausible start, so the parser gets to work on the rest.
        if (round % 4 == 0 && !garbage.empty()) garbage = sealWith(kBuildKey, "{" + garbage);
        rapidjson::Document doc = parse("{\"keep\":1}");
        if (!readSealedBytes(garbage.data(), garbage.size(), doc)) {
            ASSERT_EQ(compact(doc), "{\"keep\":1}") << "round " << round;
        }
    }
}

TEST(SealedFile, DamagedFileIsKeptAsideAndTheDocumentUnchanged) {
    ScratchDir dir;
    const std::string foreign = sealWith("some other key!!", "{\"money\":99}");
    putFile(dir.file("data.dat"), foreign);
    rapidjson::Document doc = parse("{\"keep\":1}");
    EXPECT_FALSE(readSealed("data.dat", doc));
    EXPECT_EQ(compact(doc), "{\"keep\":1}");
    EXPECT_FALSE(exists(dir.file("data.dat")));
    EXPECT_EQ(platform::readWholeFile(dir.file("data.dat.damaged")), foreign);

    // The next damaged file replaces the one kept before.
    putFile(dir.file("data.dat"), "junk");
    EXPECT_FALSE(readSealed("data.dat", doc));
    EXPECT_EQ(platform::readWholeFile(dir.file("data.dat.damaged")), "junk");
}

TEST(SealedFile, MissingOrEmptyFileReadsAsNothingAndKeepsNothingAside) {
    ScratchDir dir;
    rapidjson::Document doc = parse("{\"keep\":1}");
    EXPECT_FALSE(readSealed("sav.dat", doc));
    putFile(dir.file("sav.dat"), "");
    EXPECT_FALSE(readSealed("sav.dat", doc));
    EXPECT_EQ(compact(doc), "{\"keep\":1}");
    EXPECT_FALSE(exists(dir.file("sav.dat.damaged")));
}

TEST(SealedFile, FailedWriteKeepsTheOldFileAndSaysSo) {
    ScratchDir dir;
    rapidjson::Document first = parse("{\"money\":1}");
    ASSERT_TRUE(writeSealed("data.dat", first));
    const std::string before = platform::readWholeFile(dir.file("data.dat")).value();

    // A full disk: the temporary file is the device that is always full.
    ASSERT_EQ(::symlink("/dev/full", dir.file("data.dat.tmp").c_str()), 0);
    rapidjson::Document second = parse("{\"money\":2}");
    EXPECT_FALSE(writeSealed("data.dat", second));
    EXPECT_EQ(platform::readWholeFile(dir.file("data.dat")), before);
}

TEST(SealedFile, DocumentThatCannotBeWrittenAsJsonIsNotWritten) {
    ScratchDir dir;
    rapidjson::Document first = parse("{\"rate\":1.5}");
    ASSERT_TRUE(writeSealed("sav.dat", first));
    const std::string before = platform::readWholeFile(dir.file("sav.dat")).value();
    rapidjson::Document broken = parse("{\"rate\":1.5}");
    broken["rate"].SetDouble(std::nan(""));
    EXPECT_EQ(sealDocument(broken), "");
    EXPECT_FALSE(writeSealed("sav.dat", broken));
    EXPECT_EQ(platform::readWholeFile(dir.file("sav.dat")), before);
}

}  // namespace
