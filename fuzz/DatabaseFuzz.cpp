// The database check and repair: any JSON document put in place of the record, then checked,
// read through the typed accessors and the missions, and sealed for saving.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzSupport.h"
#include "lib/file/SealedFile.h"
#include "platform/Clock.h"
#include "platform/Json.h"
#include "platform/Paths.h"
#include "service/LocalDB.h"

namespace {

const char* const kSections[] = {"info_mission", "info_base", "info_player", "info_com"};
const char* const kKeys[] = {"level", "jackpot_remain", "date_video", "bet_money", "today_money", "user_id",
                             "win",   "money",          "mission",    "missing"};

Network::LocalDB& database() {
    // Runs once, on the first call: the folder and the fixed clock are set before the constructor,
    // and the one database then serves every later input and is never deleted.
    static Network::LocalDB* db = [] {
        platform::setWritableDir(fuzzsupport::scratchDir());
        platform::setNow(1709600000);
        return new Network::LocalDB();
    }();
    return *db;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    rapidjson::Document doc;
    if (!platform::parseJson(reinterpret_cast<const char*>(data), size, doc)) return 0;
    Network::LocalDB& db = database();
    // The swap hands the previous input's record to `doc`, which frees it on return, so no JSON
    // carries over between inputs.
    db.getJsonData().Swap(doc);
    db.checkFile();
    if (!Network::LocalDB::hasAllSections(db.getJsonData())) __builtin_trap();
    for (const char* section : kSections) {
        for (const char* key : kKeys) {
            (void)db.getInt(section, key);
            (void)db.getInt64(section, key);
        }
    }
    if (db.hasMissionSet()) {
        (void)db.getCurrentMission();
        // Tries cards 0, 7, 14 and so on up to 49; the next step, 56, is past the limit.
        for (int card = 0; card <= 53; card += 7) db.countMissionCard(card, 100);
        db.nextMission();
    }
    db.makeMission(nullptr);
    (void)db.getCurrentMission();
    int plays = 0;
    int64_t money = 0;
    // The input's length picks the sign: 7 bytes give 1000, 8 give -1000.
    db.retainTodayRecord(size % 2 ? 1000 : -1000, &plays, &money);
    // Sealing comes last so that it covers the record as the calls above left it.
    if (TavoLib::File::sealDocument(db.getJsonData()).empty()) __builtin_trap();
    return 0;
}
