/*
 * Keeps the player's record as one JSON document in memory, backed by a sealed file. Loading fills
 * missing sections and wrong-typed fields with defaults, so the getters and setters can work on a
 * known shape. Setters change memory only; saveFile writes it out. A backup's bytes leave through
 * getFileData and return through updateFile, which replaces file and memory together or neither.
 */
#include "service/LocalDB.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "lib/file/SealedFile.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "service/JsonFields.h"
#include "service/MissionSet.h"

namespace Network {
namespace {

using Value = rapidjson::Value;

constexpr const char* kSections[] = {"info_mission", "info_base", "info_player", "info_com"};

// Now is stored like Int64 and differs only in its default, the current time.
enum class FieldKind { Int, Int64, Now, MissionArray };

struct Field {
    const char* section;
    const char* key;
    FieldKind kind;
    int64_t fallback;
};

// Every field of the document, in the order a new section lists them, with its default ("Now" fields
// default to the current time, the mission array to an empty one).
constexpr Field kFields[] = {
    {"info_mission", "level", FieldKind::Int, 1},
    {"info_mission", "mission", FieldKind::MissionArray, 0},
    {"info_base", "jackpot_remain", FieldKind::Int, 3},
    {"info_base", "date_video", FieldKind::Now, 0},
    {"info_base", "date_item", FieldKind::Now, 0},
    {"info_base", "bet_money", FieldKind::Int, 0},
    {"info_base", "today_plays", FieldKind::Int, 0},
    {"info_base", "today_money", FieldKind::Int64, 0},
    {"info_base", "date_today", FieldKind::Int64, 0},
    {"info_player", "user_id", FieldKind::Int, 1},
    {"info_player", "win", FieldKind::Int, 0},
    {"info_player", "lose", FieldKind::Int, 0},
    {"info_player", "draw", FieldKind::Int, 0},
    {"info_player", "money", FieldKind::Int64, 0},
    {"info_com", "user_id", FieldKind::Int, 0},
    {"info_com", "win", FieldKind::Int, 0},
    {"info_com", "lose", FieldKind::Int, 0},
    {"info_com", "draw", FieldKind::Int, 0},
    {"info_com", "money", FieldKind::Int64, 0},
};

// Gives null for a pair that is not in the table; the getters then fall back to 0.
const Field* findField(const char* section, const char* key) {
    for (const Field& field : kFields) {
        if (std::strcmp(field.section, section) == 0 && std::strcmp(field.key, key) == 0) return &field;
    }
    return nullptr;
}

// IsInt64 also accepts small whole numbers, so a value of 5 passes as Int and as Int64. A number
// beyond 32 bits fails as Int and is replaced by the default.
bool holdsKind(const Value& value, FieldKind kind) {
    switch (kind) {
        case FieldKind::Int:
            return value.IsInt();
        case FieldKind::Int64:
        case FieldKind::Now:
            return value.IsInt64();
        case FieldKind::MissionArray:
            return isUsableMissionArray(value);
    }
    return false;
}

Value defaultValue(const Field& field, int64_t now) {
    switch (field.kind) {
        case FieldKind::Int:
            return Value(static_cast<int>(field.fallback));
        case FieldKind::Int64:
            return Value(field.fallback);
        case FieldKind::Now:
            return Value(now);
        case FieldKind::MissionArray:
            return Value(rapidjson::kArrayType);
    }
    return Value();
}

// RapidJSON assignment and AddMember move the value instead of copying it. A new key is copied
// into the document's pool, so the caller's string need not live on.
void putMember(Value& object, const char* key, Value value, rapidjson::Document::AllocatorType& allocator) {
    auto found = object.FindMember(key);
    if (found != object.MemberEnd()) {
        found->value = value;
    } else {
        object.AddMember(Value(key, allocator), value, allocator);
    }
}

// Creates the missing sections (false if any) and repairs the fields of the present ones.
bool checkDocument(rapidjson::Document& doc, int64_t now) {
    // The result speaks of sections only: a repaired field leaves it true. Sections are made
    // before the fields are visited, because the loop below indexes them directly.
    bool complete = true;
    if (!doc.IsObject()) {
        doc.SetObject();
        complete = false;
    }
    auto& allocator = doc.GetAllocator();
    for (const char* name : kSections) {
        const Value* present = Json::member(doc, name);
        if (present && present->IsObject()) continue;
        putMember(doc, name, Value(rapidjson::kObjectType), allocator);
        complete = false;
    }
    for (const Field& field : kFields) {
        // This lookup needs every section named in kFields to be listed in kSections too.
        Value& section = doc[field.section];
        const Value* value = Json::member(section, field.key);
        if (value && holdsKind(*value, field.kind)) continue;
        putMember(section, field.key, defaultValue(field, now), allocator);
    }
    return complete;
}

std::string filePath() {
    return platform::writableDir() + LocalDB::kFileName;
}

LocalDB* g_instance = nullptr;

}  // namespace

LocalDB* LocalDB::getInstance() {
    if (!g_instance) g_instance = new LocalDB();
    return g_instance;
}

void LocalDB::resetInstance() {
    delete g_instance;
    g_instance = nullptr;
}

// A file that is missing or lacks a section is written back at once with its defaults. When only
// fields were repaired, they stay in memory until the next save.
LocalDB::LocalDB() {
    loadFile();
    if (!checkFile()) saveFile();
}

// A stuck file sets fileHeld_, which makes saveFile and updateFile refuse to write over it; the
// popup of defaults still lives in memory.
void LocalDB::loadFile() {
    fileHeld_ = TavoLib::File::readSealed(kFileName, document_) == TavoLib::File::ReadStatus::Stuck;
}

bool LocalDB::checkFile() {
    return checkDocument(document_, getCurrentTime());
}

platform::WriteResult LocalDB::saveFile() {
    if (fileHeld_) {
        std::fprintf(stderr, "matgo: the record is not saved: %s is damaged and could not be moved aside\n",
                     filePath().c_str());
        // The caller gets a busy error, and the document in memory is unchanged.
        return {EBUSY};
    }
    const platform::WriteResult saved = TavoLib::File::writeSealed(kFileName, document_);
    if (!saved) {
        std::fprintf(stderr,
                     "matgo: the record could not be saved to %s (%s); it is kept for the next save\n",
                     filePath().c_str(), saved.reason().c_str());
    }
    // This runs after a failed write as well, since the copy loses no current value. It replaces
    // the document's storage, so a reference obtained from section() must not be kept across a
    // save.
    compact();
    return saved;
}

// The document's pool never frees a replaced value, and every answer replaces a few; a copy into a
// fresh pool holds only what is current.
void LocalDB::compact() {
    rapidjson::Document fresh;
    fresh.CopyFrom(document_, fresh.GetAllocator());
    // Swap exchanges the pools along with the values, so the old pool is freed when fresh goes out
    // of scope.
    document_.Swap(fresh);
}

// Everything that can refuse the bytes comes before the swap, so on false the document in memory
// is as it was. The checks run on a separate document for the same reason.
bool LocalDB::updateFile(const void* bytes, int length) {
    if (!bytes || length <= 0) return false;
    rapidjson::Document restored;
    const char* data = static_cast<const char*>(bytes);
    // A backup lacking a section is refused just below, unlike a loaded file, which is filled up
    // with defaults.
    if (!TavoLib::File::readSealedBytes(data, static_cast<size_t>(length), restored)) return false;
    // The same check as a loaded file: all four sections, fields repaired in memory.
    if (!checkDocument(restored, getCurrentTime())) return false;
    if (fileHeld_) return false;
    // The given bytes are written as they came, so fields repaired during the check are in memory
    // only until the next saveFile.
    if (!platform::writeFileAtomically(filePath(), data, static_cast<size_t>(length))) return false;
    document_.Swap(restored);
    return true;
}

// Hands out the file as it is on disk, so changes not yet saved are not included. The buffer comes
// from calloc and belongs to the caller, who releases it with free. Both outputs are cleared
// first, so an early return leaves null and 0.
void LocalDB::getFileData(void** bytesOut, int* lengthOut) const {
    if (bytesOut) *bytesOut = nullptr;
    if (lengthOut) *lengthOut = 0;
    if (!bytesOut || !lengthOut) return;
    const std::optional<std::string> bytes = platform::readWholeFile(filePath());
    // The length is reported as an int, so a larger file is not handed out.
    if (!bytes || bytes->empty() || bytes->size() > static_cast<size_t>(INT32_MAX)) return;
    void* copy = std::calloc(bytes->size(), 1);
    if (!copy) return;
    std::memcpy(copy, bytes->data(), bytes->size());
    *bytesOut = copy;
    *lengthOut = static_cast<int>(bytes->size());
}

// Only looks, unlike checkDocument: nothing is created or repaired.
bool LocalDB::hasAllSections(const Value& doc) {
    for (const char* name : kSections) {
        const Value* section = Json::member(doc, name);
        if (!section || !section->IsObject()) return false;
    }
    return true;
}

int64_t LocalDB::getCurrentTime() const {
    return platform::now();
}

// A missing section is created through checkFile before it is returned. The name must be one of
// kSections, since no other would be created and the final lookup expects it to exist.
Value& LocalDB::section(const char* name) {
    const Value* present = Json::member(document_, name);
    if (!present || !present->IsObject()) checkFile();
    return document_[name];
}

// A const read cannot repair the document, so a missing section reads as a shared empty object and
// the getters return their defaults.
const Value& LocalDB::section(const char* name) const {
    static const Value empty(rapidjson::kObjectType);
    const Value* present = Json::member(document_, name);
    return present && present->IsObject() ? *present : empty;
}

int LocalDB::getInt(const char* sectionName, const char* key) const {
    const Field* field = findField(sectionName, key);
    // The default comes from the field table: a missing jackpot_remain reads as 3, an unknown key
    // as 0.
    return Json::getInt(section(sectionName), key, field ? static_cast<int>(field->fallback) : 0);
}

int64_t LocalDB::getInt64(const char* sectionName, const char* key) const {
    const Field* field = findField(sectionName, key);
    // A missing Now field reads as the present moment, which is not stored, so a later read can
    // give a later time.
    const int64_t fallback = !field ? 0 : field->kind == FieldKind::Now ? getCurrentTime() : field->fallback;
    return Json::getInt64(section(sectionName), key, fallback);
}

// The value's kind is not checked against the table. A number beyond 32 bits put under an Int key
// would read back through getInt as the default.
void LocalDB::put(const char* sectionName, const char* key, Value value) {
    putMember(section(sectionName), key, std::move(value), document_.GetAllocator());
}

void LocalDB::setInt(const char* sectionName, const char* key, int value) {
    put(sectionName, key, Value(value));
}

void LocalDB::setInt64(const char* sectionName, const char* key, int64_t value) {
    put(sectionName, key, Value(value));
}

}  // namespace Network
