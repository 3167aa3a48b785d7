/*
 * Holds the settings in one JSON document that is read from and written to a sealed file.
 * Construction runs load(), which reads the document, lets check() fill its gaps and saves if
 * anything was added. Getters go through typed lookups that fall back to a default or null, and
 * setters go through put(). Two things live beside the document: the sound volume, which follows
 * the sound flag, and fileHeld_, which carries the outcome of the last read to save().
 */
#include "data/InfoFile.h"

#include <cstdio>

#include "lib/file/SealedFile.h"
#include "platform/Paths.h"

namespace Data {
namespace {

constexpr const char* kAboutVersion = "about_version";
constexpr const char* kGameSound = "game_sound";
constexpr const char* kGameVibration = "game_vibration";
constexpr const char* kGameSpeed = "game_speed";
constexpr const char* kGameColor = "game_color";
constexpr const char* kGameOpponent = "game_opponent";
constexpr const char* kGuestId = "guest_id";
constexpr const char* kUuid = "uuid";

constexpr int kDefaultAboutVersion = 0;
constexpr bool kDefaultSound = true;
constexpr bool kDefaultVibration = false;
constexpr int kDefaultSpeed = 3;
constexpr int kDefaultColor = 3;
// A table colour that is no longer offered; it reads as the default.
constexpr int kRetiredColor = 5;

using Value = rapidjson::Value;

// The object test comes first because RapidJSON's FindMember() requires an object. The pointer
// leads into the document, so it must not be kept across a put(), which may move the members.
const Value* member(const rapidjson::Document& doc, const char* key) {
    if (!doc.IsObject()) return nullptr;
    auto found = doc.FindMember(key);
    return found == doc.MemberEnd() ? nullptr : &found->value;
}

// IsInt() is false for 3.5 and for numbers outside the int range, so these give the fallback as
// well.
int intOr(const rapidjson::Document& doc, const char* key, int fallback) {
    const Value* value = member(doc, key);
    return value && value->IsInt() ? value->GetInt() : fallback;
}

bool boolOr(const rapidjson::Document& doc, const char* key, bool fallback) {
    const Value* value = member(doc, key);
    return value && value->IsBool() ? value->GetBool() : fallback;
}

// The text belongs to the document: copy it before storing a new value under the same key.
const char* stringOrNull(const rapidjson::Document& doc, const char* key) {
    const Value* value = member(doc, key);
    return value && value->IsString() ? value->GetString() : nullptr;
}

// Replaces the member's value, or appends the member when it is missing.
void put(rapidjson::Document& doc, const char* key, Value value) {
    // Whatever else the document held is dropped here, since members can be added to an object
    // alone.
    if (!doc.IsObject()) doc.SetObject();
    auto found = doc.FindMember(key);
    if (found != doc.MemberEnd()) {
        // RapidJSON assignment moves its source and leaves it null, which is harmless because the
        // parameter is put()'s own.
        found->value = value;
    } else {
        // StringRef() keeps the key's pointer without copying it, so keys must outlive the
        // document, as the constants above do.
        doc.AddMember(rapidjson::StringRef(key), value, doc.GetAllocator());
    }
}

void putString(rapidjson::Document& doc, const char* key, const std::string& text) {
    // This constructor copies the text into the document's allocator, so the caller's string may
    // go away afterwards.
    put(doc, key, Value(text.c_str(), static_cast<rapidjson::SizeType>(text.size()), doc.GetAllocator()));
}

InfoFile* g_instance = nullptr;

}  // namespace

InfoFile* InfoFile::getInstance() {
    if (!g_instance) g_instance = new InfoFile();
    return g_instance;
}

// Pointers taken earlier from getInstance() dangle after this call.
void InfoFile::resetInstance() {
    delete g_instance;
    g_instance = nullptr;
}

InfoFile::InfoFile() {
    load();
}

bool InfoFile::load() {
    // This has to be set before save() can run on the next line, because save() refuses to write
    // while it is true.
    fileHeld_ = TavoLib::File::readSealed(kFileName, document_) == TavoLib::File::ReadStatus::Stuck;
    // A complete document skips the write; otherwise save() stores what check() has just repaired.
    const bool stored = check() || save();
    // Writes the flag back unchanged for its side effect: it brings soundVolume_ in line with the
    // loaded setting, 0.7 for on and 0 for off.
    setSoundsEnabled(isSoundsEnabled());
    return stored;
}

// The opponent, guest id and uuid are left out on purpose of the result: their absence is a valid
// state that their getters handle.
bool InfoFile::check() {
    bool complete = document_.IsObject();
    if (!complete) document_.SetObject();
    // A mistyped value counts as missing: the getters could not use it.
    auto ensure = [&](const char* key, bool (Value::*fits)() const, Value fallback) {
        const Value* value = member(document_, key);
        if (value && (value->*fits)()) return;
        // RapidJSON values cannot be copied, so the fallback is moved in.
        put(document_, key, std::move(fallback));
        complete = false;
    };
    ensure(kAboutVersion, &Value::IsInt, Value(kDefaultAboutVersion));
    ensure(kGameSound, &Value::IsBool, Value(kDefaultSound));
    ensure(kGameVibration, &Value::IsBool, Value(kDefaultVibration));
    ensure(kGameSpeed, &Value::IsInt, Value(kDefaultSpeed));
    ensure(kGameColor, &Value::IsInt, Value(kDefaultColor));
    // Colour 5 becomes 3 in memory without clearing `complete`, so this change alone does not make
    // load() rewrite the file.
    if (getColor() == kRetiredColor) setColor(kDefaultColor);
    return complete;
}

bool InfoFile::save() {
    const std::string path = platform::writableDir() + kFileName;
    if (fileHeld_) {
        std::fprintf(stderr,
                     "matgo: the settings are not saved: %s is damaged and could not be moved aside\n",
                     path.c_str());
        return false;
    }
    const platform::WriteResult saved = TavoLib::File::writeSealed(kFileName, document_);
    if (!saved)
        std::fprintf(stderr, "matgo: the settings could not be saved to %s (%s)\n", path.c_str(),
                     saved.reason().c_str());
    return bool(saved);
}

void InfoFile::setAboutVersion(int version) {
    put(document_, kAboutVersion, Value(version));
}
int InfoFile::getAboutVersion() const {
    return intOr(document_, kAboutVersion, kDefaultAboutVersion);
}

void InfoFile::setSoundsEnabled(bool enabled) {
    put(document_, kGameSound, Value(enabled));
    // The volume is not part of the document, so it has to change together with the flag.
    soundVolume_ = enabled ? kSoundOnVolume : 0.0f;
}
bool InfoFile::isSoundsEnabled() const {
    return boolOr(document_, kGameSound, kDefaultSound);
}

void InfoFile::setVibrationEnabled(bool enabled) {
    put(document_, kGameVibration, Value(enabled));
}
bool InfoFile::isVibrationEnabled() const {
    return boolOr(document_, kGameVibration, kDefaultVibration);
}

void InfoFile::setSpeed(int speed) {
    put(document_, kGameSpeed, Value(speed));
}
int InfoFile::getSpeed() const {
    return intOr(document_, kGameSpeed, kDefaultSpeed);
}

void InfoFile::setOpponent(int choice) {
    // Choices outside 0..3 are stored as 0: 3 stays 3, while 4 and -1 become 0.
    put(document_, kGameOpponent, Value(choice >= 0 && choice < kOpponentChoices ? choice : 0));
}

// The range is tested again on reading because the file may hold any integer and check() does not
// look at this key.
int InfoFile::getOpponent() const {
    const int choice = intOr(document_, kGameOpponent, 0);
    return choice >= 0 && choice < kOpponentChoices ? choice : 0;
}

const char* InfoFile::getOpponentLevel() const {
    static constexpr const char* kLevels[kOpponentChoices] = {"", "easy", "hard", "master"};
    // getOpponent() returns 0..3, so the index stays inside the table; choice 2 gives "hard". The
    // table's order must match the choices.
    return kLevels[getOpponent()];
}

void InfoFile::setColor(int color) {
    put(document_, kGameColor, Value(color));
}
int InfoFile::getColor() const {
    return intOr(document_, kGameColor, kDefaultColor);
}

void InfoFile::setGuestID(const std::string& id) {
    putString(document_, kGuestId, id);
}
const char* InfoFile::getGuestID() const {
    return stringOrNull(document_, kGuestId);
}

void InfoFile::setUUID(const std::string& uuid) {
    putString(document_, kUuid, uuid);
}
const char* InfoFile::getUUID() const {
    return stringOrNull(document_, kUuid);
}

}  // namespace Data
