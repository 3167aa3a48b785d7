#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "lib/google/Remote_Config.h"
#include "service/Arithmetic.h"
#include "service/LocalDB.h"

namespace Network {
namespace {

namespace RemoteConfig = TavoLib::Google::Firebase::Remote_Config;

constexpr int64_t kHour = 3600;
// A zone offset beyond a day is no zone; the bound also keeps the time arithmetic in range.
constexpr long kMaxZoneHours = 24;
// The ad units the screens hold, numbered from 0.
constexpr int kLastInterstitialUnit = 1;
constexpr int kLastNativeUnit = 0;
constexpr int kLastRewardedUnit = 2;

// The digit of game n in an advertisement cycle (its character at n mod length) less '1', or
// nothing for a character that is no digit (operator text). Negative game counts (an edited file)
// wrap the same way instead of reading before the string.
std::optional<int> cycleValue(const std::string& cycle, int n) {
    const int64_t length = static_cast<int64_t>(cycle.size());
    const int64_t position = ((n % length) + length) % length;
    const char c = cycle[static_cast<size_t>(position)];
    if (c < '0' || c > '9') return std::nullopt;
    return c - '1';
}

// The ad unit of game n, or -1 for "no ad"; a digit past the last unit names the last one, as the
// screens read it.
int shownUnit(const std::string& cycle, int n, int lastUnit) {
    const std::optional<int> value = cycleValue(cycle, n);
    return value ? std::min(*value, lastUnit) : -1;
}

int64_t draw() {
    return lrand48();
}

// The UTC time of 00:00 on a day of a year (month 1 to 12).
int64_t utcDate(int year, int month, int day) {
    struct tm fields {};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    return static_cast<int64_t>(timegm(&fields));
}

// The day of the month of the n-th Sunday (n from 1) of a month.
int nthSunday(int year, int month, int n) {
    const time_t first = static_cast<time_t>(utcDate(year, month, 1));
    struct tm fields {};
    gmtime_r(&first, &fields);
    return 1 + (7 - fields.tm_wday) % 7 + 7 * (n - 1);
}

// Daylight saving of the configured zone: from the second Sunday of March 02:00 to the first Sunday
// of November 03:00, both read as UTC calendar times of t's year.
bool inDaylightSaving(int64_t t) {
    const time_t seconds = static_cast<time_t>(t);
    struct tm fields {};
    gmtime_r(&seconds, &fields);
    const int year = fields.tm_year + 1900;
    const int64_t start = utcDate(year, 3, nthSunday(year, 3, 2)) + 2 * kHour;
    const int64_t end = utcDate(year, 11, nthSunday(year, 11, 1)) + 3 * kHour;
    return start <= t && t <= end;
}

// Today's calendar fields: in the zone of "interval_gmt" (hours east of UTC) when it is set, else
// in the device's zone.
struct tm todayFields(int64_t now) {
    const std::string zone = RemoteConfig::getString("interval_gmt", "google_play");
    struct tm fields {};
    if (zone.empty()) {
        const time_t seconds = static_cast<time_t>(now);
        localtime_r(&seconds, &fields);
        return fields;
    }
    const long hours = std::clamp(std::strtol(zone.c_str(), nullptr, 10), -kMaxZoneHours, kMaxZoneHours);
    int64_t t = now + hours * kHour;
    if (RemoteConfig::getBoolean("is_dst", "google_play") && inDaylightSaving(t)) t += kHour;
    const time_t seconds = static_cast<time_t>(t);
    gmtime_r(&seconds, &fields);
    return fields;
}

}  // namespace

int LocalDB::calcInterstitial_ad(int n) const {
    const std::string cycle = RemoteConfig::getString("interstitial_cycle", "AdMob");
    return cycle.empty() ? 0 : shownUnit(cycle, n, kLastInterstitialUnit);
}

int LocalDB::calcNativeExpress_ad(int n) const {
    const std::string cycle = RemoteConfig::getString("native_express_cycle", "AdMob");
    return cycle.empty() ? -1 : shownUnit(cycle, n, kLastNativeUnit);
}

int LocalDB::calcRewardedVideo_ad(int n) const {
    const std::string cycle = RemoteConfig::getString("rewarded_video_cycle", "AdMob");
    if (cycle.empty()) return 0;
    const std::optional<int> value = cycleValue(cycle, n);
    // '0', and any character that names no unit, mean the first unit.
    return value && *value >= 0 && *value <= kLastRewardedUnit ? *value : 0;
}

std::string LocalDB::calcTypeAI(int wins, int games) const {
    // The searching opponent only when the setting asks for it; unset, no number is drawn for it.
    if (const int64_t master = RemoteConfig::getLong("ratio_master_mode", "setting");
        master > 0 && draw() % 100 < master)
        return "master";
    if (draw() % 100 < RemoteConfig::getLong("ratio_hard_mode", "setting")) return "hard";
    const int64_t d = draw() % 100;
    if (games <= 9) return d <= 74 ? "easy" : "random";

    struct Band {
        int64_t minRate;
        int64_t hard;
        int64_t easy;
    };
    // The more the player wins, the more often the hard opponent sits down.
    constexpr Band kBands[] = {{96, 50, 20}, {81, 40, 25}, {76, 10, 40}, {71, 0, 45},       {66, 0, 50},
                               {61, 0, 55},  {56, 0, 60},  {51, 0, 65},  {INT64_MIN, 0, 80}};
    const int64_t rate = static_cast<int64_t>(wins) * 100 / games;
    for (const Band& band : kBands) {
        if (rate < band.minRate) continue;
        if (d < band.hard) return "hard";
        if (d < band.hard + band.easy) return "easy";
        return "random";
    }
    return "random";
}

int64_t LocalDB::calcMaxMoney(int n) const {
    double multiple = RemoteConfig::getDouble("money_multiple", "setting");
    if (!(multiple > 1)) multiple = 1.2;
    const double thousands = std::ceil(std::pow(multiple, n >= 2 ? n - 1 : 0) * 10);
    // Saturates at the largest multiple of 1000 that an int64 holds, whatever the multiple.
    constexpr int64_t kMaxThousands = INT64_MAX / 1000;
    if (!(thousands < static_cast<double>(kMaxThousands))) return kMaxThousands * 1000;
    return static_cast<int64_t>(thousands) * 1000;
}

int LocalDB::calcJackpotMult() const {
    const int64_t x = draw() % 100;
    if (x >= 97) return 100;
    if (x >= 87) return 30;
    if (x >= 72) return 25;
    if (x >= 52) return 20;
    if (x >= 27) return 15;
    return 10;
}

bool LocalDB::calcShowReview(int wins) const {
    const int64_t cycle = RemoteConfig::getLong("show_review_cycle", "IgaWorks");
    return cycle > 0 && wins % cycle == 0;
}

void LocalDB::retainTodayRecord(int64_t money, int* playsOut, int64_t* moneyOut) {
    const struct tm today = todayFields(getCurrentTime());
    const int64_t key = (today.tm_year + 1900) * 10000LL + (today.tm_mon + 1) * 100 + today.tm_mday;
    int plays = 1;
    int64_t total = money;
    if (key == getInt64("info_base", "date_today")) {
        plays = saturatedAdd(getInt("info_base", "today_plays"), 1);
        total = saturatedAdd(getInt64("info_base", "today_money"), money);
    } else {
        setInt64("info_base", "date_today", key);
    }
    setInt("info_base", "today_plays", plays);
    setInt64("info_base", "today_money", total);
    if (playsOut) *playsOut = plays;
    if (moneyOut) *moneyOut = total;
}

}  // namespace Network
