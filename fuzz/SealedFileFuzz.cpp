// The sealed-file reader: the input as ciphertext, then as the plain text behind the cipher. Whatever
// reads must seal again (the writer recurses, so the depth limit matters on the way out too).
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzSupport.h"
#include "lib/file/SealedFile.h"

namespace {

void readAndWriteBack(const std::string& sealed) {
    rapidjson::Document doc;
    if (!TavoLib::File::readSealedBytes(sealed.data(), sealed.size(), doc)) return;
    if (TavoLib::File::sealDocument(doc).empty() && !doc.IsNull()) {
        // Only a number that JSON cannot hold refuses to seal, and the reader never makes one.
        __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    readAndWriteBack(std::string(reinterpret_cast<const char*>(data), size));
    if (size > 0 && size < (1u << 20)) readAndWriteBack(fuzzsupport::seal(data, size));
    return 0;
}
