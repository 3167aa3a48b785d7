/*
 * Answers configuration reads from two text maps: fetched values first, then the registered
 * defaults. init fills the defaults, fetch replaces the fetched map from a local JSON file, and
 * setValue changes single entries of it. Before init and after terminate, lookups find nothing, so
 * each getter falls back to its zero value.
 */
#include "lib/google/Remote_Config.h"

#include <rapidjson/document.h>
#include <strings.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>

#include "platform/Files.h"
#include "platform/Json.h"
#include "platform/Paths.h"

namespace TavoLib::Google::Firebase::Remote_Config {
namespace {

enum class Kind { Integer, Real, Boolean, Text };

// A null defaultText registers nothing, while "" registers an empty text. Both read as zero
// values.
struct KnownKey {
    const char* key;
    Kind kind;
    // Registered at init when set; keys without one read as zero values until fetched.
    const char* defaultText;
};

// Every key the game reads, with the kind a file value must have. The nine defaults come first, in
// the order they are registered.
constexpr KnownKey kKnownKeys[] = {
    {"code_min", Kind::Integer, "1"},
    {"code_curr", Kind::Integer, "1"},
    {"interstitial_cycle", Kind::Text, "1"},
    {"native_express_cycle", Kind::Text, ""},
    {"rewarded_video_cycle", Kind::Text, "1"},
    {"ad_space_key", Kind::Text, ""},
    {"show_review_cycle", Kind::Integer, "0"},
    {"interval_gmt", Kind::Text, ""},
    {"is_dst", Kind::Boolean, "false"},
    {"money_multiple", Kind::Real, nullptr},
    {"mission_bet_min", Kind::Integer, nullptr},
    {"mission_bet_max", Kind::Integer, nullptr},
    {"ratio_hard_mode", Kind::Integer, nullptr},
    {"ratio_master_mode", Kind::Integer, nullptr},
    {"is_show_more_games", Kind::Boolean, nullptr},
};

struct State {
    bool ready = false;
    std::map<std::string, std::string> defaults;
    std::map<std::string, std::string> fetched;
};

// Created on first use and shared by all the functions here. Nothing locks it, so calls from
// several threads need their own ordering.
State& state() {
    static State instance;
    return instance;
}

const KnownKey* knownKey(const std::string& key) {
    for (const KnownKey& known : kKnownKeys) {
        if (key == known.key) return &known;
    }
    return nullptr;
}

// Seventeen significant digits let strtod give back the same double: 0.1 becomes
// "0.10000000000000001" and reads as 0.1 again.
std::string realText(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return std::string(text);
}

// The text of a file value, or nothing when it does not suit the key.
std::optional<std::string> textOf(const rapidjson::Value& value, const KnownKey* known) {
    // A key outside the table has no required kind, so any string, boolean or number is taken for
    // it.
    const Kind wanted = known ? known->kind : Kind::Text;
    const bool anyScalar = known == nullptr;
    if (value.IsString() && (anyScalar || wanted == Kind::Text)) {
        return std::string(value.GetString(), value.GetStringLength());
    }
    if (value.IsBool() && (anyScalar || wanted == Kind::Boolean)) {
        return std::string(value.GetBool() ? "true" : "false");
    }
    // Tested before the general number case so that whole numbers keep their exact digits. A Real
    // key accepts 2 as "2", but an Integer key refuses 1.5, and also 1.0, which the parser holds
    // as a double.
    if (value.IsInt64() && (anyScalar || wanted == Kind::Integer || wanted == Kind::Real)) {
        return std::to_string(value.GetInt64());
    }
    if (value.IsNumber() && (anyScalar || wanted == Kind::Real)) return realText(value.GetDouble());
    // Null, objects, arrays and values of the wrong kind end here, and fetch then skips the key.
    return std::nullopt;
}

// The pointer leads into one of the maps, so it must not be kept across fetch, setValue or
// terminate.
const std::string* lookup(const char* key) {
    const State& s = state();
    if (!s.ready || key == nullptr) return nullptr;
    auto fetched = s.fetched.find(key);
    if (fetched != s.fetched.end()) return &fetched->second;
    auto registered = s.defaults.find(key);
    return registered == s.defaults.end() ? nullptr : &registered->second;
}

}  // namespace

void init() {
    State& s = state();
    // A second init changes nothing, so values already fetched survive it.
    if (s.ready) return;
    s.ready = true;
    for (const KnownKey& known : kKnownKeys) {
        if (known.defaultText) s.defaults[known.key] = known.defaultText;
    }
}

void terminate() {
    state() = State();
}

bool isReady() {
    return state().ready;
}

void fetch() {
    if (!isReady()) return;
    const std::optional<std::string> content = platform::readWholeFile(platform::configDir() + kFileName);
    if (!content) return;
    rapidjson::Document doc;
    if (!platform::parseJson(content->data(), content->size(), doc) || !doc.IsObject()) return;
    // Values gather in a map of their own, so a file refused above leaves the current ones whole.
    // If a key occurs twice, the last suitable value wins.
    std::map<std::string, std::string> values;
    for (const auto& member : doc.GetObject()) {
        const std::string key(member.name.GetString(), member.name.GetStringLength());
        if (std::optional<std::string> text = textOf(member.value, knownKey(key))) values[key] = *text;
    }
    // The whole map is replaced: a key missing from the new file falls back to its default, and
    // values from setValue are dropped too.
    state().fetched = std::move(values);
}

// The text is stored without checking its kind; an unsuitable one shows only when read, as with
// "abc", which getLong turns into 0.
void setValue(const std::string& key, const std::string& text) {
    if (isReady()) state().fetched[key] = text;
}

bool getBoolean(const char* key, const char* /*group*/) {
    const std::string* text = lookup(key);
    if (!text) return false;
    // Letter case is ignored, but the whole text must match: "TRUE" is true, while "2" and "" are
    // false.
    for (const char* truth : {"1", "true", "t", "yes", "y", "on"}) {
        if (strcasecmp(text->c_str(), truth) == 0) return true;
    }
    return false;
}

int64_t getLong(const char* key, const char* /*group*/) {
    const std::string* text = lookup(key);
    if (!text || text->empty()) return 0;
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an older error would
    // otherwise spoil a good value.
    errno = 0;
    const long long value = std::strtoll(text->c_str(), &end, 10);
    // The whole text must be a number in range: "12" gives 12, but "12abc", "1.5" and an
    // overflowing number give 0.
    if (errno != 0 || *end != '\0') return 0;
    return value;
}

double getDouble(const char* key, const char* /*group*/) {
    const std::string* text = lookup(key);
    if (!text || text->empty()) return 0.0;
    char* end = nullptr;
    const double value = std::strtod(text->c_str(), &end);
    // Trailing characters void the number as in getLong, but fractions count: "1.5" gives 1.5
    // here.
    return *end == '\0' ? value : 0.0;
}

std::string getString(const char* key, const char* /*group*/) {
    const std::string* text = lookup(key);
    return text ? *text : std::string();
}

}  // namespace TavoLib::Google::Firebase::Remote_Config
