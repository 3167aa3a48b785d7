/*
 * Checks how the local database opens, repairs, saves and restores its encrypted file. Most tests
 * put sealed JSON or raw bytes where the data file belongs, open the database, and compare both
 * the document in memory and the file on disk with an expected text. A file that cannot be loaded
 * is moved to a ".damaged" name and defaults take its place, while a loadable one is repaired
 * section by section and field by field. A save or restore that fails has to leave the file as it
 * was.
 */
#include "service/LocalDB.h"

#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "lib/crypto/SEED_32bitC.h"
#include "platform/Files.h"
#include "tests/lib/file/HostileFiles.h"
#include "tests/service/ServiceFixture.h"

namespace {

using Network::LocalDB;
using Network::SocketLocal;

// The build's file key, for sealing texts that no document could be written as.
constexpr char kTestCipherKey[17] = {MATGO_FILE_CIPHER_KEY_BYTES 0};

// Built by appending: GCC 12 at -O3 warns falsely (-Wrestrict) about std::string::replace here.
std::string withNow(const std::string& json, int64_t now) {
    // Copies the text between marks and puts the number in place of each mark. The search goes on
    // after the mark in the source text, so inserted digits are not scanned again. With now = 77,
    // `"date_video":NOW,"date_item":NOW` becomes `"date_video":77,"date_item":77`; a text without
    // the mark comes back unchanged.
    const std::string mark = "NOW";
    const std::string value = std::to_string(now);
    std::string out;
    size_t from = 0;
    for (size_t at = json.find(mark); at != std::string::npos; at = json.find(mark, from)) {
        out.append(json, from, at - from).append(value);
        from = at + mark.size();
    }
    return out.append(json, from, std::string::npos);
}

// The default sections, in the order the database writes them. Tests compare whole JSON texts, so
// the order of the members matters as much as their values.
const std::string kMission = R"("info_mission":{"level":1,"mission":[]})";
const std::string kBase =
    R"("info_base":{"jackpot_remain":3,"date_video":NOW,"date_item":NOW,"bet_money":0,"today_plays":0,)"
    R"("today_money":0,"date_today":0})";
const std::string kPlayer = R"("info_player":{"user_id":1,"win":0,"lose":0,"draw":0,"money":0})";
const std::string kCom = R"("info_com":{"user_id":0,"win":0,"lose":0,"draw":0,"money":0})";
const std::string kDefaults = "{" + kMission + "," + kBase + "," + kPlayer + "," + kCom + "}";

// A played account, as this system writes it.
const std::string kPlayed =
    R"({"info_mission":{"level":1,"mission":[]},"info_base":{"jackpot_remain":2,"date_video":100,)"
    R"("date_item":200,"bet_money":300,"today_plays":4,"today_money":-500,"date_today":20240304},)"
    R"("info_player":{"user_id":1,"win":7,"lose":8,"draw":9,"money":12345},)"
    R"("info_com":{"user_id":3,"win":8,"lose":7,"draw":9,"money":54321}})";

class Database : public ServiceTest {
protected:
    // Sealed bytes of a document given as JSON.
    static std::string sealed(const std::string& json) {
        // The parse result is not checked, so the text must be valid JSON. Its root may be an
        // array, which lets tests seal documents that the database has to refuse.
        rapidjson::Document doc;
        doc.Parse(json.c_str());
        return TavoLib::File::sealDocument(doc);
    }
    static std::string damagedName(int k) {
        // The first copy has no number: k = 0 ends in ".damaged", k = 1 in ".damaged.1".
        return std::string(LocalDB::kFileName) + ".damaged" + (k ? "." + std::to_string(k) : "");
    }
    static void putBytes(const std::string& path, const std::string& bytes) {
        // ASSERT_TRUE leaves only this helper on failure; the test is marked failed but its own
        // code goes on.
        ASSERT_TRUE(platform::writeFileAtomically(path, bytes.data(), bytes.size()));
    }
    // Sealed bytes of any text, JSON or not.
    static std::string sealPlain(const std::string& plain) {
        // Encrypt writes through a raw pointer, so the buffer gets its full size beforehand.
        std::string out(static_cast<size_t>(SEED_32bitC::OutputLength(static_cast<int>(plain.size()))), '\0');
        int length = 0;
        SEED_32bitC::Encrypt(plain.data(), static_cast<int>(plain.size()), kTestCipherKey, out.data(),
                             &length);
        return out;
    }
    // The k-th copy kept aside (0 the first).
    std::string damagedBytes(int k = 0) {
        // A missing copy reads as "(none)", so a comparison fails with a clear message instead of
        // an exception.
        return platform::readWholeFile(dir_.file(damagedName(k))).value_or("(none)");
    }
};

TEST_F(Database, FirstStartCreatesAndSavesTheDefaults) {
    LocalDB& db = openDatabase();
    EXPECT_EQ(compactJson(db.getJsonData()), withNow(kDefaults, now_));
    // Opening alone has written the file; no saveFile call was needed.
    EXPECT_EQ(storedJson(), withNow(kDefaults, now_));
}

TEST_F(Database, UnloadableFilesAreKeptAsideAndReplacedByDefaults) {
    static const char kGarbage[] = "\x13\x37garbage that is no sealed file\xff\x00\x01";
    // The first two are sealed correctly but have an array as their root; the other two are not
    // sealed documents at all. The garbage holds a zero byte, so its length is passed explicitly,
    // less the terminator that sizeof counts.
    const std::string unloadable[] = {
        sealed("[1, 2]"),
        sealed(R"([{"info_base": {}}])"),
        std::string(kGarbage, sizeof kGarbage - 1),
        std::string(16, '\0'),
    };
    int kept = 0;
    // Each round overwrites the defaults saved by the round before. Earlier copies stay in the
    // folder, so the new one must take the next number: the third file ends up as ".damaged.2".
    for (const std::string& bytes : unloadable) {
        ASSERT_TRUE(platform::writeFileAtomically(dir_.file(LocalDB::kFileName), bytes.data(), bytes.size()));
        openDatabase();
        EXPECT_EQ(storedJson(), withNow(kDefaults, now_));
        EXPECT_EQ(damagedBytes(kept++), bytes);
    }
}

// Files a hostile hand can leave as data.dat: each is kept aside (never opened for reading) and the
// game starts on defaults, instead of crashing, hanging or running out of memory on every start.
TEST_F(Database, HostileFilesAreKeptAsideAndReplacedByDefaults) {
    const std::string path = dir_.file(LocalDB::kFileName);
    // A parser that calls itself for each bracket can run out of stack at this depth. One file
    // closes its brackets and one does not, so both well-formed and broken nesting are covered.
    const std::string deep = std::string(100000, '[');
    std::vector<HostileFile> files = {
        {"100000 nested arrays",
         [&](const std::string& p) {
             putBytes(p, sealPlain("{\"a\":" + deep + "1" + std::string(100000, ']') + "}"));
         }},
        {"100000 unclosed arrays", [&](const std::string& p) { putBytes(p, sealPlain("{\"a\":" + deep)); }},
    };
    for (HostileFile& special : specialFiles()) files.push_back(std::move(special));
    int kept = 0;
    withEachFile(path, files, [&] {
        openDatabase();
        EXPECT_EQ(storedJson(), withNow(kDefaults, now_));
        struct stat st {};
        // lstat looks at the directory entry itself: it opens nothing, and a symbolic link counts
        // even if its target is gone.
        EXPECT_EQ(::lstat(dir_.file(damagedName(kept++)).c_str(), &st), 0);
    });
}

TEST_F(Database, DamagedFileThatCannotBeKeptAsideIsNeverWrittenOver) {
    const std::string deep = dir_.crampedDir(LocalDB::kFileName);
    platform::setWritableDir(deep);
    // The file name is appended to this path directly, so the path must be taken over unchanged,
    // with its closing separator.
    ASSERT_EQ(platform::writableDir(), deep);
    putBytes(deep + LocalDB::kFileName, "damaged");

    // The database still works on defaults in memory, but saving and restoring both have to fail.
    // The damaged file could not be moved away, so any write would destroy the only copy of its
    // data.
    LocalDB& db = openDatabase();
    EXPECT_EQ(compactJson(db.getJsonData()), withNow(kDefaults, now_));
    db.setInt64("info_player", "money", 5);
    EXPECT_FALSE(db.saveFile());
    const std::string backup = sealed(kPlayed);
    EXPECT_FALSE(db.updateFile(backup.data(), static_cast<int>(backup.size())));
    EXPECT_EQ(platform::readWholeFile(deep + LocalDB::kFileName), "damaged");
    platform::setWritableDir(dir_.path());
}

// The document's pool keeps every value an answer replaced unless the database rebuilds it.
TEST_F(Database, MemoryStaysFlatOverManyInquiries) {
    SocketLocal& service = openService();
    // Returns the size of the document's memory pool after the given number of inquiries. Both
    // counts used below are even, so each run ends on the same argument, 100, and leaves
    // comparable documents.
    auto poolAfter = [&](int inquiries) {
        for (int i = 0; i < inquiries; ++i) {
            service.member_inquiry_info(i % 2 ? 100 : -100);
            deliver();
        }
        return database_->getJsonData().GetAllocator().Size();
    };
    // The first 20 inquiries let the pool reach its working size. The next 500 must end at exactly
    // that size, so even a few bytes kept per inquiry would show.
    const size_t settled = poolAfter(20);
    EXPECT_EQ(poolAfter(500), settled);
}

TEST_F(Database, AMissingSectionIsAddedAndSavedAtOnce) {
    const std::string withoutCom = "{" + kMission + "," + kBase + "," + kPlayer + "}";
    // The stored dates are 77, not the current time. Finding 77 again afterwards shows that only
    // the missing section was filled in and the existing ones were left alone.
    storeDatabase(withNow(withoutCom, 77));
    openDatabase();
    EXPECT_EQ(storedJson(), withNow(kDefaults, 77));
}

TEST_F(Database, AMissingDateVideoIsAddedInMemoryAndReachesTheFileWithTheNextSave) {
    const std::string base =
        R"("info_base":{"jackpot_remain":3,"date_item":5,"bet_money":100,"today_plays":0,)"
        R"("today_money":0,"date_today":0})";
    storeDatabase("{" + kMission + "," + base + "," + kPlayer + "," + kCom + "}");
    const std::string before = storedBytes().value();
    LocalDB& db = openDatabase();
    // Unlike a missing section, a missing field does not cause a write on opening; the file
    // changes only with saveFile below.
    EXPECT_EQ(storedBytes().value(), before);
    EXPECT_EQ(db.getInt64("info_base", "date_video"), now_);
    EXPECT_EQ(db.getInt64("info_base", "date_item"), 5);
    ASSERT_TRUE(db.saveFile());
    // The added field stands last in its section, not at its place in the defaults, because it is
    // appended to the existing object.
    const std::string repaired = R"("info_base":{"jackpot_remain":3,"date_item":5,"bet_money":100,)"
                                 R"("today_plays":0,"today_money":0,"date_today":0,"date_video":NOW})";
    EXPECT_EQ(storedJson(),
              withNow("{" + kMission + "," + repaired + "," + kPlayer + "," + kCom + "}", now_));
}

TEST_F(Database, WrongTypedFieldsReadAsDefaultsAndAreRepairedWithTheNextSave) {
    // Each section mixes good and bad values. Fields are judged one by one: "lose" stays 8
    // although "win" beside it is text. Numbers of the wrong kind count as bad too, so 2.5 becomes
    // the default 3 rather than 2, and 1e30, too large for 64 bits, becomes 0.
    storeDatabase(R"({"info_mission":{"level":"one","mission":{"type":"morning"}},
        "info_base":{"jackpot_remain":2.5,"date_video":"later","date_item":null,"bet_money":[100],
                     "today_plays":0,"today_money":0,"date_today":0},
        "info_player":{"user_id":1,"win":"7","lose":8,"draw":9,"money":1e30},
        "info_com":{"user_id":3,"win":1,"lose":2,"draw":3,"money":{"amount":5}}})");
    LocalDB& db = openDatabase();
    EXPECT_EQ(db.getInt("info_mission", "level"), 1);
    EXPECT_FALSE(db.hasMissionSet());
    EXPECT_EQ(db.getInt("info_base", "jackpot_remain"), 3);
    EXPECT_EQ(db.getInt64("info_base", "date_video"), now_);
    EXPECT_EQ(db.getInt64("info_base", "date_item"), now_);
    EXPECT_EQ(db.getInt("info_base", "bet_money"), 0);
    EXPECT_EQ(db.getInt("info_player", "win"), 0);
    EXPECT_EQ(db.getInt("info_player", "lose"), 8);
    EXPECT_EQ(db.getInt64("info_player", "money"), 0);
    EXPECT_EQ(db.getInt("info_com", "user_id"), 3);
    EXPECT_EQ(db.getInt64("info_com", "money"), 0);
    ASSERT_TRUE(db.saveFile());
    // Repaired fields keep their position, since the value is replaced inside an existing member.
    EXPECT_EQ(storedJson(),
              withNow(R"({"info_mission":{"level":1,"mission":[]},"info_base":{"jackpot_remain":3,)"
                      R"("date_video":NOW,"date_item":NOW,"bet_money":0,"today_plays":0,"today_money":0,)"
                      R"("date_today":0},"info_player":{"user_id":1,"win":0,"lose":8,"draw":9,"money":0},)"
                      R"("info_com":{"user_id":3,"win":1,"lose":2,"draw":3,"money":0}})",
                      now_));
}

TEST_F(Database, ASectionThatIsNoObjectIsReplacedAndSaved) {
    // The replaced section keeps its second place in the document, or the comparison with the
    // defaults would fail.
    storeDatabase("{" + kMission + R"(,"info_base":5,)" + kPlayer + "," + kCom + "}");
    openDatabase();
    EXPECT_EQ(storedJson(), withNow(kDefaults, now_));
}

TEST_F(Database, MalformedMissionSetsAreDropped) {
    const std::string card = R"({"card_id":1,"card_count":2,"curr_count":0})";
    const std::string list3 = "[" + card + "," + card + "," + card + "]";
    const std::string good = R"({"type":"morning","date_open":0,"date_clear":0,"list":)" + list3 + "}";
    // Each text has a single defect beside otherwise good missions. The whole set must go, not
    // just the bad mission, because the other code works with sets of three.
    const std::string malformed[] = {
        "[" + good + "]",                 // one mission, not three
        "[" + good + "," + good + ",5]",  // an element that is no object
        "[" + good + "," + good + R"(,{"type":"evening","date_open":0,"date_clear":0,"list":[1,2,3]}])",
        "[" + good + "," + good + R"(,{"type":7,"date_open":0,"date_clear":0,"list":)" + list3 + "}]",
        "[" + good + "," + good + R"(,{"type":"evening","date_open":"x","date_clear":0,"list":)" + list3 +
            "}]",
    };
    for (const std::string& missions : malformed) {
        storeDatabase(R"({"info_mission":{"level":1,"mission":)" + missions + "}," + withNow(kBase, 1) + "," +
                      kPlayer + "," + kCom + "}");
        LocalDB& db = openDatabase();
        EXPECT_FALSE(db.hasMissionSet()) << missions;
        // Index -1 means that there is no current mission.
        EXPECT_EQ(db.getCurrentMission().index, -1);
    }
    // The same building block used three times is accepted, which proves that the refusals above
    // come from the defects and not from the block.
    storeDatabase(R"({"info_mission":{"level":1,"mission":[)" + good + "," + good + "," + good + "]}," +
                  withNow(kBase, 1) + "," + kPlayer + "," + kCom + "}");
    EXPECT_TRUE(openDatabase().hasMissionSet());
}

TEST_F(Database, FileDataIsACopyOfTheStoredBytes) {
    LocalDB& db = openDatabase();
    // Both outputs start with values the call would not produce, so the checks show that it really
    // writes them.
    void* bytes = reinterpret_cast<void*>(1);
    int length = -1;
    db.getFileData(&bytes, &length);
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(std::string(static_cast<char*>(bytes), static_cast<size_t>(length)), storedBytes().value());
    // The buffer belongs to the caller and is released with free, not delete.
    std::free(bytes);

    ASSERT_EQ(::unlink(dir_.file(LocalDB::kFileName).c_str()), 0);
    // With no file to read, the call must overwrite the old pointer and length with null and 0;
    // otherwise `bytes` would still point to freed memory.
    db.getFileData(&bytes, &length);
    EXPECT_EQ(bytes, nullptr);
    EXPECT_EQ(length, 0);
}

TEST_F(Database, RestoreOfGoodBytesReplacesFileAndDocument) {
    LocalDB& db = openDatabase();
    const std::string bytes = sealed(kPlayed);
    ASSERT_TRUE(db.updateFile(bytes.data(), static_cast<int>(bytes.size())));
    // The backup is stored byte for byte as given, not parsed and sealed anew.
    EXPECT_EQ(storedBytes().value(), bytes);
    EXPECT_EQ(compactJson(db.getJsonData()), kPlayed);
}

TEST_F(Database, FailedRestoresLeaveFileAndDocumentByteForByte) {
    storeDatabase(kPlayed);
    LocalDB& db = openDatabase();
    const std::string before = storedBytes().value();
    const std::string lacksPlayer = "{" + kMission + "," + withNow(kBase, 1) + "," + kCom + "}";
    // In turn: a section is absent, a section is an array, the root is an array, and two inputs
    // are not sealed documents. A restore does not fill gaps with defaults as opening does.
    const std::string refused[] = {
        sealed(lacksPlayer),
        sealed(R"({"info_mission":{},"info_base":{},"info_player":[],"info_com":{}})"),
        sealed("[1]"),
        "garbage bytes, not sealed",
        std::string(32, '\x5a'),
    };
    for (const std::string& bytes : refused) {
        EXPECT_FALSE(db.updateFile(bytes.data(), static_cast<int>(bytes.size())));
        EXPECT_EQ(storedBytes().value(), before);
        EXPECT_EQ(compactJson(db.getJsonData()), kPlayed);
    }
    EXPECT_FALSE(db.updateFile(nullptr, 16));
    EXPECT_FALSE(db.updateFile(before.data(), 0));
    EXPECT_EQ(storedBytes().value(), before);
}

TEST_F(Database, RestoreWhoseWriteFailsIsRefused) {
    storeDatabase(kPlayed);
    LocalDB& db = openDatabase();
    const std::string before = storedBytes().value();
    // A folder where the temporary file would go: the write fails even for root.
    ASSERT_EQ(::mkdir(dir_.file(std::string(LocalDB::kFileName) + ".tmp").c_str(), 0755), 0);
    // The backup itself is valid, so only the failed write can cause the refusal. The document in
    // memory must stay old as well, or it would no longer match the file.
    const std::string bytes = sealed(withNow(kDefaults, 1));
    EXPECT_FALSE(db.updateFile(bytes.data(), static_cast<int>(bytes.size())));
    EXPECT_EQ(storedBytes().value(), before);
    EXPECT_EQ(compactJson(db.getJsonData()), kPlayed);
}

TEST_F(Database, SummaryOfBackupBytes) {
    const std::string good = sealed(kPlayed);
    // The summary is read from the bytes alone; no database is opened.
    const Network::SimpleData summary =
        SocketLocal::extractSimpleData(good.data(), static_cast<int>(good.size()));
    EXPECT_FALSE(summary.invalid);
    EXPECT_EQ(summary.win, 7);
    EXPECT_EQ(summary.lose, 8);
    EXPECT_EQ(summary.draw, 9);
    EXPECT_EQ(summary.money, 12345);

    // The right text sealed with a different 16-character key: decrypting it with the game's key
    // must not yield a summary.
    std::string otherKey(static_cast<size_t>(SEED_32bitC::OutputLength(static_cast<int>(kPlayed.size()))),
                         '\0');
    int otherKeyLength = 0;
    ASSERT_TRUE(SEED_32bitC::Encrypt(kPlayed.data(), static_cast<int>(kPlayed.size()), "NotTheGameKey!!!",
                                     otherKey.data(), &otherKeyLength));
    // Stricter than opening a file, where a wrongly typed field is replaced by its default: here a
    // missing section, a missing "money", a "win" given as text or a fractional amount makes the
    // whole summary invalid.
    const std::string invalid[] = {
        sealed("{" + kMission + "," + withNow(kBase, 1) + "," + kPlayer + "}"),
        sealed(
            R"({"info_mission":{},"info_base":{},"info_player":{"win":1,"lose":2,"draw":3},"info_com":{}})"),
        sealed(R"({"info_mission":{},"info_base":{},"info_player":{"win":"1","lose":2,"draw":3,"money":4},)"
               R"("info_com":{}})"),
        sealed(R"({"info_mission":{},"info_base":{},"info_player":{"win":1,"lose":2,"draw":3,"money":4.5},)"
               R"("info_com":{}})"),
        otherKey,
        "not sealed",
    };
    for (const std::string& bytes : invalid) {
        const Network::SimpleData s =
            SocketLocal::extractSimpleData(bytes.data(), static_cast<int>(bytes.size()));
        EXPECT_TRUE(s.invalid);
        // An invalid summary carries zeros throughout, even where some fields, such as "lose":2,
        // could be read.
        EXPECT_EQ(s.win + s.lose + s.draw, 0);
        EXPECT_EQ(s.money, 0);
    }
    EXPECT_TRUE(SocketLocal::extractSimpleData(nullptr, 10).invalid);
    EXPECT_TRUE(SocketLocal::extractSimpleData(good.data(), 0).invalid);
}

}  // namespace
