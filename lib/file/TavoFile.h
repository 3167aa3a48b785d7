#pragma once
#include <cstddef>

namespace TavoLib::File {

// Whole-file helpers over three bases: the resources, the writable directory and the fixed SD-card
// prefix "mnt/sdcard/". Names are relative paths such as "dir/file.bin", joined to the base as they
// stand. Loads return a buffer of size + 1 bytes (the last one 0) that the caller releases with
// delete[], or null on any failure, the size then untouched.
class TavoFile {
public:
    static constexpr size_t kMaxNameLength = 255;

    static unsigned char* loadAssetsFile(const char* name, size_t* size);

    static unsigned char* loadFile(const char* name, size_t* size);
    // Creates the folders of the name first; true if every byte reached the file. Names longer than
    // kMaxNameLength are refused.
    static bool saveFile(const char* name, const void* data, size_t size);
    // True if the file existed and was deleted.
    static bool removeFile(const char* name);
    static bool existFile(const char* name);

    static unsigned char* loadSDCard(const char* name, size_t* size);
    static bool saveSDCard(const char* name, const void* data, size_t size);
    static bool removeSDCard(const char* name);
    static bool existSDCard(const char* name);
};

}  // namespace TavoLib::File
