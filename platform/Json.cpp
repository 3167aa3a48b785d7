/*
 * Turns JSON text into a RapidJSON document and back, and loads and saves whole files that way.
 * Text is parsed into a scratch document through a handler that counts nesting, and written by a
 * loop with its own stack of open containers. Loading reads the bytes, parses them, insists on an
 * object and otherwise settles what becomes of the file. Saving builds the full text before it
 * touches the disk.
 */
#include "platform/Json.h"

#include <rapidjson/encodedstream.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cerrno>
#include <cmath>
#include <vector>

namespace platform {
namespace {

using rapidjson::Value;

// Forwards every event to the document and stops the reader at the first container too deep.
class DepthLimitedHandler {
public:
    explicit DepthLimitedHandler(rapidjson::Document& target) : target_(target) {}

    bool Null() { return target_.Null(); }
    bool Bool(bool b) { return target_.Bool(b); }
    bool Int(int i) { return target_.Int(i); }
    bool Uint(unsigned u) { return target_.Uint(u); }
    bool Int64(int64_t i) { return target_.Int64(i); }
    bool Uint64(uint64_t u) { return target_.Uint64(u); }
    // Some long numbers overflow to infinity, which no JSON text can hold: such a document could
    // be read but never written back.
    bool Double(double d) { return std::isfinite(d) && target_.Double(d); }
    bool RawNumber(const char* s, rapidjson::SizeType n, bool copy) { return target_.RawNumber(s, n, copy); }
    bool String(const char* s, rapidjson::SizeType n, bool copy) { return target_.String(s, n, copy); }
    bool Key(const char* s, rapidjson::SizeType n, bool copy) { return target_.Key(s, n, copy); }
    // The depth is checked first, so the document never receives a container past the limit;
    // returning false makes the reader stop with an error.
    bool StartObject() { return enter() && target_.StartObject(); }
    bool EndObject(rapidjson::SizeType members) { return leave() && target_.EndObject(members); }
    bool StartArray() { return enter() && target_.StartArray(); }
    bool EndArray(rapidjson::SizeType elements) { return leave() && target_.EndArray(elements); }

private:
    // Counts the container being opened: the 256th passes, the 257th fails. The count stays raised
    // after a failure, which does not matter because parseJson makes a new handler for each parse.
    bool enter() { return ++depth_ <= kMaxJsonDepth; }
    bool leave() {
        --depth_;
        return true;
    }

    rapidjson::Document& target_;
    int depth_ = 0;
};

using TextWriter = rapidjson::Writer<rapidjson::StringBuffer>;

// A scalar as one event; a container only opens here (the caller walks its contents).
bool open(TextWriter& writer, const Value& value) {
    switch (value.GetType()) {
        case rapidjson::kNullType:
            return writer.Null();
        case rapidjson::kFalseType:
        case rapidjson::kTrueType:
            return writer.Bool(value.GetBool());
        case rapidjson::kStringType:
            return writer.String(value.GetString(), value.GetStringLength());
        case rapidjson::kNumberType:
            if (value.IsDouble()) return std::isfinite(value.GetDouble()) && writer.Double(value.GetDouble());
            // The integer tests run from narrow to wide; 18446744073709551615 fails them all and
            // reaches the Uint64 call.
            if (value.IsInt()) return writer.Int(value.GetInt());
            if (value.IsUint()) return writer.Uint(value.GetUint());
            if (value.IsInt64()) return writer.Int64(value.GetInt64());
            return writer.Uint64(value.GetUint64());
        case rapidjson::kObjectType:
            return writer.StartObject();
        case rapidjson::kArrayType:
            return writer.StartArray();
    }
    return false;
}

}  // namespace

bool parseJson(const char* text, size_t length, rapidjson::Document& out) {
    if (!text) return false;
    rapidjson::Document parsed;
    bool ok = false;
    auto generate = [&](rapidjson::Document& document) {
        rapidjson::MemoryStream bytes(text, length);
        // This stream skips a UTF-8 byte order mark, which the reader alone would take for a
        // syntax error.
        rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> stream(bytes);
        DepthLimitedHandler handler(document);
        rapidjson::Reader reader;
        // The iterative flag keeps the nesting state on the reader's own heap stack instead of the
        // call stack. Text after the value, as in {} x, is an error.
        ok = !reader.Parse<rapidjson::kParseIterativeFlag>(stream, handler).IsError();
        return ok;
    };
    // Populate takes over the built value only when generate returns true.
    parsed.Populate(generate);
    if (!ok) return false;
    // The swap exchanges the allocators too, so the values stay with the memory that holds them.
    out.Swap(parsed);
    return true;
}

bool writeJsonText(const Value& value, std::string& out) {
    rapidjson::StringBuffer buffer;
    TextWriter writer(buffer);
    // The open containers, each with the index of its next member or element.
    struct Open {
        const Value* container;
        rapidjson::SizeType next;
    };
    std::vector<Open> open;
    auto enter = [&](const Value& v) {
        // Qualified because the local vector hides the function of the same name.
        if (!platform::open(writer, v)) return false;
        if (!v.IsObject() && !v.IsArray()) return true;
        // Checked before the push, so 256 containers may be open at once, the same bound as in
        // parsing. The start already written is dropped with the local buffer.
        if (open.size() >= static_cast<size_t>(kMaxJsonDepth)) return false;
        open.push_back({&v, 0});
        return true;
    };
    if (!enter(value)) return false;
    // For {"a":[1]} the object is pushed, then the key is written and the array pushed; 1 is
    // written without a push, and the next two rounds find their index at the end and close the
    // array, then the object.
    while (!open.empty()) {
        const Value& container = *open.back().container;
        // The index advances before enter runs, since a push may move the vector's entries;
        // container refers to the value itself and stays valid.
        const rapidjson::SizeType index = open.back().next++;
        if (container.IsObject()) {
            if (index == container.MemberCount()) {
                open.pop_back();
                if (!writer.EndObject()) return false;
                continue;
            }
            const auto member = container.MemberBegin() + index;
            if (!writer.Key(member->name.GetString(), member->name.GetStringLength()) ||
                !enter(member->value)) {
                return false;
            }
        } else {
            if (index == container.Size()) {
                open.pop_back();
                if (!writer.EndArray()) return false;
                continue;
            }
            if (!enter(container[index])) return false;
        }
    }
    out.assign(buffer.GetString(), buffer.GetSize());
    return true;
}

ReadStatus readJsonObject(const std::string& path, rapidjson::Document& document, DamagedFile damaged,
                          size_t maxBytes) {
    document.SetObject();
    const FileRead read = readFile(path, maxBytes);
    // An empty file holds nothing worth keeping.
    if (read.error == ReadError::Missing || (read && read.bytes.empty())) return ReadStatus::Missing;
    rapidjson::Document parsed;
    // Well-formed JSON of another type, such as [1], counts as damaged too, and so does a file of
    // only spaces.
    if (read && parseJson(read.bytes.data(), read.bytes.size(), parsed) && parsed.IsObject()) {
        document.Swap(parsed);
        return ReadStatus::Loaded;
    }
    if (damaged == DamagedFile::Leave) return ReadStatus::Stuck;
    return keepDamaged(path);
}

WriteResult writeJsonFile(const std::string& path, const Value& value) {
    std::string text;
    // The text comes first, so a value that cannot be written creates no folder and leaves the old
    // file alone.
    if (!writeJsonText(value, text)) return {EINVAL};
    const size_t slash = path.rfind('/');
    // For /a.json the slash is at 0 and the folder name would be empty, which makeDirs refuses, so
    // the step is skipped. An errno of 0 would read as success, hence ENOTDIR in its place.
    if (slash != std::string::npos && slash > 0 && !makeDirs(path.substr(0, slash)))
        return {errno ? errno : ENOTDIR};
    return writeFileAtomically(path, text.data(), text.size());
}

}  // namespace platform
