#pragma once
#include <rapidjson/document.h>
#include <rapidjson/encodedstream.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <cmath>
#include <cstddef>

// JSON text from files a player or a configuration can hand us. The reader runs without recursion
// and refuses nesting past kMaxJsonDepth, so no document can exhaust the stack, neither here nor
// when it is written back out (the writer does recurse).
namespace TavoLib::File {

// Our own documents nest three levels deep.
constexpr int kMaxJsonDepth = 256;

namespace detail {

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
    bool StartObject() { return enter() && target_.StartObject(); }
    bool EndObject(rapidjson::SizeType members) { return leave() && target_.EndObject(members); }
    bool StartArray() { return enter() && target_.StartArray(); }
    bool EndArray(rapidjson::SizeType elements) { return leave() && target_.EndArray(elements); }

private:
    bool enter() { return ++depth_ <= kMaxJsonDepth; }
    bool leave() {
        --depth_;
        return true;
    }

    rapidjson::Document& target_;
    int depth_ = 0;
};

}  // namespace detail

// Parses one JSON value from length bytes of text (a NUL ends it early, as an unfinished text).
// True only if the whole text is one value within the depth limit whose numbers are all finite;
// out is replaced only then.
inline bool parseJson(const char* text, size_t length, rapidjson::Document& out) {
    if (!text) return false;
    rapidjson::Document parsed;
    bool ok = false;
    auto generate = [&](rapidjson::Document& document) {
        rapidjson::MemoryStream bytes(text, length);
        rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> stream(bytes);
        detail::DepthLimitedHandler handler(document);
        rapidjson::Reader reader;
        ok = !reader.Parse<rapidjson::kParseIterativeFlag>(stream, handler).IsError();
        return ok;
    };
    parsed.Populate(generate);
    if (!ok) return false;
    out.Swap(parsed);
    return true;
}

}  // namespace TavoLib::File
