/*
 * Checks how JSON documents are stored as SEED ciphertext, both as files through writeSealed and
 * readSealed and as bytes in memory through sealDocument and readSealedBytes. Small helpers call
 * the cipher directly with the build key, so the stored form is checked apart from the code under
 * test, and damaged or foreign content can be made at will. Tests that touch the disk create a
 * ScratchDir first, because the bare file names resolve against the writable directory it sets.
 * Refused reads are handed a document holding {"keep":1}, which must come back unchanged.
 */
#include "lib/file/SealedFile.h"

#include <gtest/gtest.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

#include "lib/crypto/SEED_32bitC.h"
#include "platform/Files.h"
#include "platform/Json.h"
#include "tests/lib/file/ScratchDir.h"
#include "tests/platform/FileFault.h"

namespace {

using TavoLib::File::readSealed;
using TavoLib::File::readSealedBytes;
using TavoLib::File::ReadStatus;
using TavoLib::File::sealDocument;
using TavoLib::File::writeSealed;

// The macro supplies the key bytes with a trailing comma and the 0 ends them. Seventeen places
// hold sixteen key bytes and that zero, which lets the array also be used as a C string.
constexpr char kBuildKey[17] = {MATGO_FILE_CIPHER_KEY_BYTES 0};

// Writes no whitespace and keeps the member order, so comparing two results compares the order of
// members too.
std::string compact(const rapidjson::Value& value) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

// The text must be valid JSON: a parse error is not reported here and leaves a null document.
rapidjson::Document parse(const char* json) {
    rapidjson::Document doc;
    doc.Parse(json);
    return doc;
}

// Takes any text and any key, so a test can seal content that is not a JSON object or that the
// build key cannot open.
std::string sealWith(const char* key, const std::string& plain) {
    // Encrypt writes straight into this buffer, so it has to be at its full padded size
    // beforehand.
    std::string sealed(static_cast<size_t>(SEED_32bitC::OutputLength(static_cast<int>(plain.size()))), '\0');
    int length = 0;
    SEED_32bitC::Encrypt(plain.data(), static_cast<int>(plain.size()), key, sealed.data(), &length);
    return sealed;
}

// The result is as long as the ciphertext and keeps the padding, so callers can check the padding
// bytes as well.
std::string decipherWithBuildKey(const std::string& sealed) {
    std::string plain(sealed.size(), '\0');
    SEED_32bitC::Decrypt(sealed.data(), static_cast<int>(sealed.size()), kBuildKey, plain.data());
    return plain;
}

// lstat looks at the name itself, so a link whose target is gone still counts as existing.
bool exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

std::string repeated(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

// Stores the bytes as they are, without sealing. A failed assertion marks the test as failed but
// returns only from this helper, so the caller carries on.
void putFile(const std::string& path, const std::string& bytes) {
    ASSERT_TRUE(platform::writeFileAtomically(path, bytes.data(), bytes.size()));
}

TEST(SealedFile, BytesOnDiskAreTheCipheredCompactTextWithZeroPadding) {
    ScratchDir dir;
    rapidjson::Document doc = parse(
        "{ \"name\" : \"맞고\", \"money\" : 1234567890123, \"list\" : [1, 2, 3], "
        "\"info\" : { \"win\" : 7, \"inner\" : { \"a\" : [ {} ] } } }");
    ASSERT_TRUE(writeSealed("sav.dat", doc));
    const std::string onDisk = platform::readWholeFile(dir.file("sav.dat")).value();

    const std::string json = compact(doc);
    // No string in the document contains a space, so one found here could only come from
    // formatting.
    EXPECT_EQ(json.find(' '), std::string::npos);
    // Rounds up to whole blocks of 16: 16 bytes stay 16, while 17 become (17 + 15) / 16 * 16 = 32.
    ASSERT_EQ(onDisk.size(), (json.size() + 15) / 16 * 16);
    std::string expectedPlain = json;
    expectedPlain.resize(onDisk.size(), '\0');
    EXPECT_EQ(decipherWithBuildKey(onDisk), expectedPlain);
    EXPECT_EQ(onDisk, sealDocument(doc));
    EXPECT_FALSE(exists(dir.file("sav.dat.tmp")));
    rapidjson::Document read;
    ASSERT_EQ(readSealed("sav.dat", read), ReadStatus::Loaded);
    EXPECT_EQ(compact(read), json);
}

TEST(SealedFile, RoundTripsTextsOfBlockBoundaryLengths) {
    ScratchDir dir;
    // {"a":""} is 8 bytes; the filler puts the text on and around block boundaries.
    for (size_t filler : {0u, 7u, 8u, 9u, 24u, 25u}) {
        SCOPED_TRACE(filler);
        // The texts are 8, 15, 16, 17, 32 and 33 bytes long and their files 16, 16, 16, 32, 32 and
        // 48. A text that fills its last block exactly gets no extra block of padding.
        const std::string json = "{\"a\":\"" + std::string(filler, 'x') + "\"}";
        rapidjson::Document written = parse(json.c_str());
        ASSERT_TRUE(writeSealed("data.dat", written));
        EXPECT_EQ(platform::readWholeFile(dir.file("data.dat"))->size(), (json.size() + 15) / 16 * 16);
        rapidjson::Document read;
        ASSERT_EQ(readSealed("data.dat", read), ReadStatus::Loaded);
        EXPECT_EQ(compact(read), json);
    }
}

TEST(SealedFile, EmptyObjectIsOneBlock) {
    rapidjson::Document empty;
    empty.SetObject();
    const std::string sealed = sealDocument(empty);
    // The text {} is 2 bytes, and padding brings it to 16.
    EXPECT_EQ(sealed.size(), 16u);
    rapidjson::Document read;
    ASSERT_TRUE(readSealedBytes(sealed.data(), sealed.size(), read));
    EXPECT_TRUE(read.IsObject());
    EXPECT_EQ(read.MemberCount(), 0u);
}

TEST(SealedFile, BytesBeforeTheFirstBraceAreSkipped) {
    // The prefix contains a complete array, which must not be taken for the document: reading
    // starts at the first opening brace.
    const std::string sealed = sealWith(kBuildKey, "\x01garbage [\"x\"] {\"a\":{\"b\":{}}}");
    rapidjson::Document read;
    ASSERT_TRUE(readSealedBytes(sealed.data(), sealed.size(), read));
    EXPECT_EQ(compact(read), "{\"a\":{\"b\":{}}}");
}

// A hostile file nests without end; the reader must neither recurse into it nor hand back a
// document that the writer would recurse into.
TEST(SealedFile, NestingPastTheLimitIsDamagedAndWithinItReadsBack) {
    // The outer object counts as one level, so depth 3 gives {"a":[[1]]}. The depth must be at
    // least 1, or the bracket count turns into a huge unsigned number.
    auto nested = [](int depth, bool closed) {
        std::string text = "{\"a\":" + std::string(static_cast<size_t>(depth - 1), '[') + "1";
        if (closed) text += std::string(static_cast<size_t>(depth - 1), ']') + "}";
        return text;
    };
    const struct {
        const char* what;
        std::string plain;
        bool reads;
    } cases[] = {
        {"at the limit", nested(platform::kMaxJsonDepth, true), true},
        {"one past the limit", nested(platform::kMaxJsonDepth + 1, true), false},
        {"100000 levels", nested(100000, true), false},
        {"100000 unclosed", nested(100000, false), false},
        {"100000 unclosed objects", repeated("{\"a\":", 100000), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A folder for each case keeps the file set aside by one case out of the next.
        ScratchDir dir;
        putFile(dir.file("sav.dat"), sealWith(kBuildKey, c.plain));
        rapidjson::Document doc = parse("{\"keep\":1}");
        const ReadStatus status = readSealed("sav.dat", doc);
        EXPECT_EQ(status, c.reads ? ReadStatus::Loaded : ReadStatus::KeptAside);
        if (c.reads) {
            EXPECT_EQ(compact(doc), c.plain);
            // Whatever the reader accepts must also be writable, so a document at the limit is
            // saved again.
            EXPECT_TRUE(writeSealed("sav.dat", doc));
        } else {
            EXPECT_EQ(compact(doc), "{\"keep\":1}");
        }
    }
}

TEST(SealedFile, KeyOfTwentyCharactersActsAsItsFirstSixteen) {
    const std::string longKey = std::string(kBuildKey) + "tail";
    const std::string sealed = sealWith(longKey.c_str(), "{\"a\":1}");
    rapidjson::Document read;
    ASSERT_TRUE(readSealedBytes(sealed.data(), sealed.size(), read));
    EXPECT_EQ(compact(read), "{\"a\":1}");
}

TEST(SealedFile, UnreadableContentLeavesTheDocumentAsItWas) {
    // The first three cases decipher properly and fail as text, and the cut one is 9 bytes, not a
    // whole block. In the last, 110 fours and a 3 make about 4.4e110, and the exponent lifts that
    // to about 4.4e321, beyond the largest double of about 1.8e308.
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
        // Reads as infinity: the document could never be written back.
        {"a number past the doubles",
         sealWith(kBuildKey, "{\"a\":{\"b\":" + std::string(110, '4') + "3e211}}")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        rapidjson::Document doc = parse("{\"keep\":1}");
        EXPECT_FALSE(readSealedBytes(c.sealed.data(), c.sealed.size(), doc));
        EXPECT_EQ(compact(doc), "{\"keep\":1}");
    }
    rapidjson::Document doc = parse("{\"keep\":1}");
    EXPECT_FALSE(readSealedBytes("", 0, doc));
    // The length alone would pass as one whole block, so the null pointer itself has to be
    // refused.
    EXPECT_FALSE(readSealedBytes(nullptr, 16, doc));
    EXPECT_EQ(compact(doc), "{\"keep\":1}");
}

// Random bytes, and random text behind a brace, are no document: the reader says so every time and
// leaves the document alone. A valid document after the same prefix still reads, so the reader is
// not simply refusing everything.
TEST(SealedFile, RandomGarbageIsRefusedAndChangesNothing) {
    // A fixed seed repeats the same sequence, so the round number in a failure message leads back
    // to the same bytes.
    srand48(20240601);
    for (int round = 0; round < 5000; ++round) {
        std::string garbage(static_cast<size_t>(1 + lrand48() % 300), '\0');
        for (char& byte : garbage) byte = static_cast<char>(lrand48() & 0xFF);
        // Every fourth case has a plausible start, so the parser gets to work on the rest; a
        // closing brace or quote at once could make it a document, so those start otherwise.
        if (round % 4 == 0) {
            if (garbage[0] == '}' || garbage[0] == '"') garbage[0] = 'x';
            // Sealed with the build key, the text deciphers back to itself, so here the refusal
            // must come from parsing.
            garbage = sealWith(kBuildKey, "{" + garbage);
        }
        rapidjson::Document doc = parse("{\"keep\":1}");
        ASSERT_FALSE(readSealedBytes(garbage.data(), garbage.size(), doc)) << "round " << round;
        ASSERT_EQ(compact(doc), "{\"keep\":1}") << "round " << round;
    }
    const std::string valid = sealWith(kBuildKey, "\x7f{\"a\":[{\"b\":2}]}");
    rapidjson::Document doc = parse("{\"keep\":1}");
    ASSERT_TRUE(readSealedBytes(valid.data(), valid.size(), doc));
    EXPECT_EQ(compact(doc), "{\"a\":[{\"b\":2}]}");
}

TEST(SealedFile, EveryDamagedFileIsKeptUnderANameOfItsOwn) {
    ScratchDir dir;
    const std::string foreign = sealWith("some other key!!", "{\"money\":99}");
    putFile(dir.file("data.dat"), foreign);
    rapidjson::Document doc = parse("{\"keep\":1}");
    EXPECT_EQ(readSealed("data.dat", doc), ReadStatus::KeptAside);
    EXPECT_EQ(compact(doc), "{\"keep\":1}");
    EXPECT_FALSE(exists(dir.file("data.dat")));
    // readWholeFile returns an optional, so a missing file fails this comparison too.
    EXPECT_EQ(platform::readWholeFile(dir.file("data.dat.damaged")), foreign);

    // The next damaged files go beside the first, which stays as it was.
    putFile(dir.file("data.dat"), "junk");
    EXPECT_EQ(readSealed("data.dat", doc), ReadStatus::KeptAside);
    putFile(dir.file("data.dat"), "more junk");
    EXPECT_EQ(readSealed("data.dat", doc), ReadStatus::KeptAside);
    EXPECT_EQ(platform::readWholeFile(dir.file("data.dat.damaged")), foreign);
    EXPECT_EQ(platform::readWholeFile(dir.file("data.dat.damaged.1")), "junk");
    EXPECT_EQ(platform::readWholeFile(dir.file("data.dat.damaged.2")), "more junk");
}

TEST(SealedFile, DamagedFileThatCannotBeMovedIsLeftWhereItIs) {
    ScratchDir scratch;
    // The folder path is 4090 - 8 = 4082 characters long. With data.dat it reaches 4090 and with
    // .tmp 4094, which still fit in PATH_MAX, but .damaged makes 4098, so the rename fails.
    const std::string deep = scratch.crampedDir("data.dat");
    platform::setWritableDir(deep);
    // Had another folder been set, the steps below would not meet the path limit at all.
    ASSERT_EQ(platform::writableDir(), deep);
    putFile(deep + "data.dat", "junk");
    rapidjson::Document doc = parse("{\"keep\":1}");
    EXPECT_EQ(readSealed("data.dat", doc), ReadStatus::Stuck);
    EXPECT_EQ(compact(doc), "{\"keep\":1}");
    EXPECT_EQ(platform::readWholeFile(deep + "data.dat"), "junk");
    platform::setWritableDir(scratch.path());
}

TEST(SealedFile, MissingOrEmptyFileReadsAsNothingAndKeepsNothingAside) {
    ScratchDir dir;
    rapidjson::Document doc = parse("{\"keep\":1}");
    EXPECT_EQ(readSealed("sav.dat", doc), ReadStatus::Missing);
    putFile(dir.file("sav.dat"), "");
    // An empty file counts as missing rather than damaged, so no .damaged copy appears.
    EXPECT_EQ(readSealed("sav.dat", doc), ReadStatus::Missing);
    EXPECT_EQ(compact(doc), "{\"keep\":1}");
    EXPECT_FALSE(exists(dir.file("sav.dat.damaged")));
}

TEST(SealedFile, FailedWriteKeepsTheOldFileAndSaysSo) {
    ScratchDir dir;
    rapidjson::Document first = parse("{\"money\":1}");
    ASSERT_TRUE(writeSealed("data.dat", first));
    const std::string before = platform::readWholeFile(dir.file("data.dat")).value();

    // Set up only after the first save, which has to succeed so that there is an old file to keep.
    FileFault full(platform::FileStep::Write, ENOSPC);
    rapidjson::Document second = parse("{\"money\":2}");
    EXPECT_TRUE(writeSealed("data.dat", second).noSpace());
    EXPECT_EQ(platform::readWholeFile(dir.file("data.dat")), before);
}

TEST(SealedFile, DocumentThatCannotBeWrittenAsJsonIsNotWritten) {
    ScratchDir dir;
    rapidjson::Document first = parse("{\"rate\":1.5}");
    ASSERT_TRUE(writeSealed("sav.dat", first));
    const std::string before = platform::readWholeFile(dir.file("sav.dat")).value();
    rapidjson::Document broken = parse("{\"rate\":1.5}");
    // JSON has no form for NaN and the rapidjson writer refuses it by default. It is set by hand
    // because parsing the text could not produce it.
    broken["rate"].SetDouble(std::nan(""));
    // The empty string can stand for failure because even an empty object seals to 16 bytes.
    EXPECT_EQ(sealDocument(broken), "");
    EXPECT_FALSE(writeSealed("sav.dat", broken));
    EXPECT_EQ(platform::readWholeFile(dir.file("sav.dat")), before);
}

}  // namespace
