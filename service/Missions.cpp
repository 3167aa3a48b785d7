/*
 * Deals, schedules and counts the daily missions held in the "mission" array. The array is read
 * into a MissionSet, changed as a copy and written back whole by storeMissions, so a change that
 * is not stored is lost. makeMission deals three missions with no dates, nextMission gives the
 * first uncleared one its opening time, and countMissionCard fills the current one until it is
 * cleared. A mission's state lies in its dates: dateOpen 0 means not scheduled, dateClear 0 means
 * not cleared.
 */
#include <time.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "lib/google/Remote_Config.h"
#include "service/Arithmetic.h"
#include "service/JsonFields.h"
#include "service/LocalDB.h"
#include "service/MissionSet.h"

namespace Network {
namespace {

using Value = rapidjson::Value;
namespace RemoteConfig = TavoLib::Google::Firebase::Remote_Config;

// In the order of the day, since followingSlot and makeMission step through the indexes. The names
// are also what is stored as a mission's type.
constexpr const char* kSlotNames[] = {"morning", "afternoon", "evening"};
constexpr int kSlotCount = 3;
constexpr int64_t kHour = 3600;
constexpr int64_t kDay = 24 * kHour;
constexpr int64_t kSlotLength = 8 * kHour;
constexpr int kMonthCards = 48;

// Strict, unlike the Json getters: a missing or mistyped member rejects the card, and with it the
// whole set, rather than being read as 0.
bool readCard(const Value& value, MissionRecord::Card& card) {
    const Value* id = Json::member(value, "card_id");
    const Value* count = Json::member(value, "card_count");
    const Value* curr = Json::member(value, "curr_count");
    if (!id || !id->IsInt() || !count || !count->IsInt() || !curr || !curr->IsInt()) return false;
    card = {id->GetInt(), count->GetInt(), curr->GetInt()};
    return true;
}

bool readMission(const Value& value, MissionRecord& mission) {
    const Value* type = Json::member(value, "type");
    const Value* open = Json::member(value, "date_open");
    const Value* clear = Json::member(value, "date_clear");
    const Value* list = Json::member(value, "list");
    if (!type || !type->IsString() || !open || !open->IsInt64() || !clear || !clear->IsInt64()) return false;
    // The size is settled before the loop, which keeps j within the fixed array of three.
    if (!list || !list->IsArray() || list->Size() != mission.list.size()) return false;
    mission.type.assign(type->GetString(), type->GetStringLength());
    mission.dateOpen = open->GetInt64();
    mission.dateClear = clear->GetInt64();
    for (rapidjson::SizeType j = 0; j < list->Size(); ++j) {
        if (!readCard((*list)[j], mission.list[j])) return false;
    }
    return true;
}

// Local hour of t and the start of its local calendar day.
struct LocalDay {
    int hour;
    int64_t midnight;
};

LocalDay localDayOf(int64_t t) {
    const time_t seconds = static_cast<time_t>(t);
    struct tm local {};
    localtime_r(&seconds, &local);
    // Takes the local time of day off t: at 14:30:00 that is 14 * 3600 + 30 * 60 = 52200 seconds.
    return {local.tm_hour, t - (local.tm_hour * kHour + local.tm_min * 60 + local.tm_sec)};
}

// The last slot runs over midnight, from 20:00 to 04:00, so it takes whatever hours the other two
// leave.
int slotOfHour(int hour) {
    if (hour >= 4 && hour < 12) return 0;
    if (hour >= 12 && hour < 20) return 1;
    return 2;
}

int slotIndex(const std::string& type) {
    for (int s = 0; s < kSlotCount; ++s) {
        if (type == kSlotNames[s]) return s;
    }
    return -1;
}

// When the slot named `type` next opens, seen from t: the start of its eight hours around t, or the
// same slot a day later once those have passed. A type that is no slot opens at midnight.
int64_t openingTime(const std::string& type, int64_t t) {
    const LocalDay day = localDayOf(t);
    int64_t start = day.midnight;
    switch (slotIndex(type)) {
        case 0:
            start = day.midnight + 4 * kHour;
            break;
        case 1:
            start = day.midnight + 12 * kHour;
            break;
        case 2:
            // At 02:00 the evening slot still running opened at 20:00 the day before, four hours
            // before midnight. From 04:00 on, the evening meant is today's.
            start = day.hour < 4 ? day.midnight - 4 * kHour : day.midnight + 20 * kHour;
            break;
        default:
            break;
    }
    // Asked at 13:00, morning began at 04:00 and ended at 12:00, so the answer is 04:00 tomorrow.
    // Asked at 09:00, it is 04:00 today, a time already past, which means the slot is open.
    return t < start + kSlotLength ? start : start + kDay;
}

// The slot after a cleared mission's own; a type that is no slot stays as it is.
std::string followingSlot(const std::string& type) {
    const int s = slotIndex(type);
    // The remainder leads from evening back to morning.
    return s < 0 ? type : kSlotNames[(s + 1) % kSlotCount];
}

// lrand48 is never negative, so a remainder of it can serve directly as an index or offset.
int64_t draw() {
    return lrand48();
}

}  // namespace

std::optional<MissionSet> readMissionSet(const Value& missions) {
    // An empty array fails here too, so callers see no difference between no missions and a
    // malformed set.
    if (!missions.IsArray() || missions.Size() != kSlotCount) return std::nullopt;
    MissionSet set;
    for (rapidjson::SizeType k = 0; k < missions.Size(); ++k) {
        if (!readMission(missions[k], set[k])) return std::nullopt;
    }
    return set;
}

bool isUsableMissionArray(const Value& missions) {
    return missions.IsArray() && (missions.Empty() || readMissionSet(missions).has_value());
}

Value missionArray(const MissionSet& set, rapidjson::Document::AllocatorType& allocator) {
    Value array(rapidjson::kArrayType);
    for (const MissionRecord& mission : set) {
        Value list(rapidjson::kArrayType);
        for (const MissionRecord::Card& card : mission.list) {
            Value entry(rapidjson::kObjectType);
            entry.AddMember("card_id", card.cardId, allocator);
            entry.AddMember("card_count", card.cardCount, allocator);
            entry.AddMember("curr_count", card.currCount, allocator);
            list.PushBack(entry, allocator);
        }
        Value element(rapidjson::kObjectType);
        // The type's text is copied into the pool because the set may be gone before the document
        // is. The member names are literals and are only referenced.
        element.AddMember("type", Value(mission.type.c_str(), allocator), allocator);
        element.AddMember("date_open", Value(mission.dateOpen), allocator);
        element.AddMember("date_clear", Value(mission.dateClear), allocator);
        element.AddMember("list", list, allocator);
        array.PushBack(element, allocator);
    }
    return array;
}

void LocalDB::makeMission(const char* type) {
    // Remote values may be anything: the count range is worked out in 64 bits and a count stays an int.
    const int64_t lo = std::clamp<int64_t>(RemoteConfig::getLong("mission_bet_min", "setting"), 1, INT_MAX);
    const int64_t hi = std::clamp<int64_t>(RemoteConfig::getLong("mission_bet_max", "setting"), 3, INT_MAX);
    // At least 2, even if the maximum lies below the minimum, so neither remainder below divides
    // by zero and a redraw has a choice. With lo 5 and hi 3, counts run from 5 to 7.
    const int64_t span = std::max<int64_t>(hi - lo, 2);
    auto count = [](int64_t value) { return static_cast<int>(std::min<int64_t>(value, INT_MAX)); };

    int deck[kMonthCards];
    for (int i = 0; i < kMonthCards; ++i) deck[i] = i + 1;
    // A Fisher-Yates shuffle: position i takes one of the cards not yet placed, and the last can
    // only swap with itself.
    for (int i = 0; i < kMonthCards; ++i) std::swap(deck[i], deck[i + draw() % (kMonthCards - i)]);

    int first = 0;
    if (type) {
        // A name that is no slot starts the set with morning.
        first = std::max(slotIndex(type), 0);
    } else {
        first = slotOfHour(localDayOf(getCurrentTime()).hour);
    }

    MissionSet set;
    for (int k = 0; k < kSlotCount; ++k) {
        MissionRecord& mission = set[k];
        mission.type = kSlotNames[(first + k) % kSlotCount];
        bool hasSingle = false;
        for (int j = 0; j < 3; ++j) {
            // With lo 1 and hi 3, span is 2 and this draws 1 to 3. If a second 1 comes up, the
            // redraw starts at lo + 1 and gives 2 or 3.
            int cardCount = count(lo + draw() % (span + 1));
            // At most one card of a mission asks for a single capture.
            if (cardCount == 1 && hasSingle) cardCount = count(lo + 1 + draw() % span);
            hasSingle = hasSingle || cardCount == 1;
            // Indexes 0 to 8 of the shuffled deck, so no card appears twice in a set.
            mission.list[j] = {deck[3 * k + j], cardCount, 0};
        }
    }
    // The dates are still 0, so the set has no current mission until nextMission schedules one.
    storeMissions(set);
}

std::optional<MissionSet> LocalDB::missionSet() const {
    const Value* missions = Json::member(section("info_mission"), "mission");
    return missions ? readMissionSet(*missions) : std::nullopt;
}

void LocalDB::storeMissions(const MissionSet& set) {
    put("info_mission", "mission", missionArray(set, document_.GetAllocator()));
}

void LocalDB::nextMission() {
    std::optional<MissionSet> set = missionSet();
    if (!set) return;
    const int64_t now = getCurrentTime();
    int64_t opening = 0;
    for (MissionRecord& mission : *set) {
        if (mission.dateClear < 1) {
            // Only the first mission gets here with opening still 0; it takes its own slot as seen
            // from now. Later ones take the time worked out from the mission before.
            if (opening == 0) opening = openingTime(mission.type, now);
            // A date already set is kept, so calling this again does not move a scheduled mission.
            if (mission.dateOpen == 0) mission.dateOpen = opening;
            storeMissions(*set);
            return;
        }
        // Counted from the moment of clearing, not from now. Morning cleared at 09:00 opens
        // afternoon at 12:00 that day; evening cleared at 21:00 leads to 04:00 the next day.
        opening = openingTime(followingSlot(mission.type), mission.dateClear);
    }
    // All three are cleared. The new set begins with the old one's first slot, which in a dealt
    // set is also the slot after its last, so it matches the opening just worked out.
    makeMission((*set)[0].type.c_str());
    // makeMission has stored its set without dates, so it is read back to add the opening time.
    if (std::optional<MissionSet> fresh = missionSet()) {
        (*fresh)[0].dateOpen = opening;
        storeMissions(*fresh);
    }
}

MissionInfo LocalDB::getCurrentMission() const {
    MissionInfo info;
    const std::optional<MissionSet> set = missionSet();
    if (!set) return info;
    // Searched from the end, because cleared missions keep their dateOpen: the last one scheduled
    // is the current one. Its opening time may still lie ahead, and it stays current after
    // clearing until the next is scheduled.
    for (int k = kSlotCount - 1; k >= 0; --k) {
        const MissionRecord& mission = (*set)[k];
        if (mission.dateOpen == 0) continue;
        for (int j = 0; j < 3; ++j) {
            info.cards[j] = {mission.list[j].cardId, mission.list[j].cardCount, mission.list[j].currCount};
        }
        info.index = k;
        info.dateOpen = mission.dateOpen;
        info.dateClear = mission.dateClear;
        info.type = mission.type;
        return info;
    }
    return info;
}

LocalDB::MissionProgress LocalDB::countMissionCard(int cardId, int betRaise) {
    MissionProgress progress;
    std::optional<MissionSet> set = missionSet();
    const MissionInfo current = getCurrentMission();
    // A cleared mission takes no more cards, so its dateClear is never overwritten here.
    if (!set || current.index < 0 || current.dateOpen <= 0 || current.dateClear != 0) return progress;
    MissionRecord& mission = (*set)[current.index];
    auto card = std::find_if(mission.list.begin(), mission.list.end(),
                             [cardId](const MissionRecord::Card& c) { return c.cardId == cardId; });
    // A card that is not asked for, or has reached its count, changes nothing, and the caller sees
    // changed as false.
    if (card == mission.list.end() || card->currCount >= card->cardCount) return progress;

    ++card->currCount;
    progress.changed = true;
    progress.isClear = std::all_of(mission.list.begin(), mission.list.end(),
                                   [](const MissionRecord::Card& c) { return c.currCount >= c.cardCount; });
    // Must come before the test for the whole set below, which reads dateClear.
    if (progress.isClear) mission.dateClear = getCurrentTime();
    storeMissions(*set);
    // The current mission was uncleared on entry, so only the call that clears it can pass this
    // test and the bet is raised once per set.
    if (std::all_of(set->begin(), set->end(), [](const MissionRecord& m) { return m.dateClear != 0; })) {
        // Near the top of int the sum stays at the maximum instead of turning negative.
        setInt("info_base", "bet_money", saturatedAdd(getInt("info_base", "bet_money"), betRaise));
        progress.isAllClear = true;
    }
    return progress;
}

}  // namespace Network
