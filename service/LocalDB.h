#pragma once
#include <rapidjson/document.h>

#include <cstdint>
#include <optional>
#include <string>

#include "platform/Files.h"
#include "service/MissionInfo.h"
#include "service/MissionSet.h"

namespace Network {

// The player's whole saved record: one JSON document with the sections "info_mission", "info_base",
// "info_player" and "info_com", kept in memory and stored as the sealed file "data.dat". The daily
// missions and the tuning rules that read remote configuration live here too.
class LocalDB {
public:
    static constexpr const char* kFileName = "data.dat";

    // The game's one database, loaded on first use.
    static LocalDB* getInstance();

    // A database over the current writable directory: loads "data.dat" and, when anything had to be
    // created, saves at once (tests build their own).
    LocalDB();
    virtual ~LocalDB() = default;
    LocalDB(const LocalDB&) = delete;
    LocalDB& operator=(const LocalDB&) = delete;

    // Reads "data.dat"; a missing or damaged file leaves the document as it was. A damaged file that
    // could not be kept aside is held: no save or restore writes over it in this run.
    void loadFile();
    // Creates the missing sections (result false) and repairs, in memory, every field that is missing
    // or of another type (result unchanged; the repair reaches the file with the next save).
    bool checkFile();
    // Fails (said on stderr) if "data.dat" could not be replaced or is held; the document in memory
    // stays authoritative and the next save writes all of it. Values of the document taken before
    // the save do not survive it.
    platform::WriteResult saveFile();
    // Replaces "data.dat" by sealed bytes from a backup. Accepted only when they decipher and parse
    // into a document holding all four sections and the file was written; otherwise the file and the
    // document stay exactly as they were and the result is false.
    bool updateFile(const void* bytes, int length);
    // A calloc'd copy of the stored bytes (the caller frees it); null and 0 for a missing or empty file.
    void getFileData(void** bytesOut, int* lengthOut) const;
    int64_t getCurrentTime() const;
    rapidjson::Document& getJsonData() { return document_; }
    // Whether a document holds all four sections as objects: the test a backup must pass.
    static bool hasAllSections(const rapidjson::Value& doc);

    // Fields of the sections as the table of the document has them; a field that is missing or of
    // another type reads as its default.
    int getInt(const char* section, const char* key) const;
    int64_t getInt64(const char* section, const char* key) const;
    void setInt(const char* section, const char* key, int value);
    void setInt64(const char* section, const char* key, int64_t value);

    // Missions. These change only the document; the caller saves.
    // A new set of three whose first mission has the slot type given, or the current slot for null.
    void makeMission(const char* type);
    // Schedules the mission that follows the cleared ones; a new set after three clears.
    void nextMission();
    MissionInfo getCurrentMission() const;
    // False while the mission array is empty.
    bool hasMissionSet() const { return missionSet().has_value(); }
    struct MissionProgress {
        bool changed = false;
        bool isClear = false;
        bool isAllClear = false;
    };
    // Counts one captured card for the current mission; clearing the whole set raises "bet_money"
    // by betRaise.
    MissionProgress countMissionCard(int cardId, int betRaise);

    // Tuning rules.
    int calcInterstitial_ad(int n) const;
    int calcNativeExpress_ad(int n) const;
    int calcRewardedVideo_ad(int n) const;
    std::string calcTypeAI(int wins, int games) const;
    int64_t calcMaxMoney(int n) const;
    int calcJackpotMult() const;
    bool calcShowReview(int wins) const;
    // Counts a round result into today's record (the day of the configured zone); the caller saves.
    void retainTodayRecord(int64_t money, int* playsOut, int64_t* moneyOut);

private:
    friend class SocketLocal;
    // Tests start a run afresh through SocketLocal::resetInstance(), as the service holds the database.
    static void resetInstance();

    rapidjson::Value& section(const char* name);
    const rapidjson::Value& section(const char* name) const;
    // Replaces a field of a section, or adds it.
    void put(const char* section, const char* key, rapidjson::Value value);
    std::optional<MissionSet> missionSet() const;
    void storeMissions(const MissionSet& set);
    void compact();

    rapidjson::Document document_;
    bool fileHeld_ = false;
};

}  // namespace Network
