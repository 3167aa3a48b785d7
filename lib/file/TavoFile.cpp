/*
 * Loads, saves, deletes and looks up whole files, each public method joining a name to its base
 * and passing the path to a shared helper. Loading copies the content into a new buffer for the
 * caller. Saving creates the missing folders first and then writes atomically; the two writable
 * bases differ only in how a folder is made.
 */
#include "lib/file/TavoFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <optional>
#include <string>

#include "engine/Files.h"
#include "platform/Files.h"
#include "platform/Paths.h"

namespace TavoLib::File {
namespace {

const char kSDCardPrefix[] = "mnt/sdcard/";

// The same reader as the player's files: regular files only, never a blocking open, at most
// platform::kMaxReadBytes.
unsigned char* loadWhole(const std::string& path, size_t* size) {
    const std::optional<std::string> content = platform::readWholeFile(path);
    if (!content) return nullptr;
    // The extra byte holds a closing 0 that the reported size leaves out. Running out of memory
    // gives null instead of an exception, and the size is set only once nothing can fail.
    auto* bytes = new (std::nothrow) unsigned char[content->size() + 1];
    if (!bytes) return nullptr;
    std::memcpy(bytes, content->data(), content->size());
    bytes[content->size()] = 0;
    *size = content->size();
    return bytes;
}

// Asked without opening: opening a named pipe for reading waits for a writer.
bool existsForReading(const std::string& path) {
    // Only read permission is checked, so a readable folder counts as existing as well.
    return ::access(path.c_str(), R_OK) == 0;
}

using MakeDir = bool (*)(const std::string&);

// Makes a single level, which is enough because saveUnder asks for each parent before its child. A
// folder that is already there counts as success.
bool makeOneDir(const std::string& dir) {
    return ::mkdir(dir.c_str(), 0755) == 0 || errno == EEXIST;
}

// Creates the folders named by every component but the last, split at '/' and '\\', then writes the
// file at base + name.
bool saveUnder(const std::string& base, const char* name, const void* data, size_t size, MakeDir makeDir) {
    if (!name || !data || size == 0) return false;
    // Looks at no more than 256 characters: a name of 255 passes, while 256 or more is refused
    // without searching for its end.
    const size_t nameLength = strnlen(name, TavoFile::kMaxNameLength + 1);
    if (nameLength > TavoFile::kMaxNameLength) return false;
    const std::string relative(name, nameLength);
    std::string dir = base;
    size_t start = 0;
    // For "a/b/c.bin" this makes base + "a", then base + "a/b"; no separator follows "c.bin", so
    // it is left for the write. Folders made before a failure remain.
    for (size_t cut = relative.find_first_of("/\\"); cut != std::string::npos;
         start = cut + 1, cut = relative.find_first_of("/\\", start)) {
        // An empty component, from a leading or doubled separator, names no folder.
        if (cut == start) continue;
        dir += relative.substr(start, cut - start);
        if (!makeDir(dir)) return false;
        dir += "/";
    }
    return bool(platform::writeFileAtomically(base + relative, data, size));
}

bool removeUnder(const std::string& base, const char* name) {
    if (!name) return false;
    const std::string path = base + name;
    // The check comes first so that a file that is not there reports false.
    return existsForReading(path) && platform::removeFile(path);
}

}  // namespace

unsigned char* TavoFile::loadAssetsFile(const char* name, size_t* size) {
    if (!name || !size) return nullptr;
    const std::string path = engine::fullPathFor(name);
    // An empty path means the resource was not found.
    if (path.empty()) return nullptr;
    return loadWhole(path, size);
}

unsigned char* TavoFile::loadFile(const char* name, size_t* size) {
    if (!name || !size) return nullptr;
    return loadWhole(platform::writableDir() + name, size);
}

bool TavoFile::saveFile(const char* name, const void* data, size_t size) {
    // Folders are made by makeDirs here, whereas the SD-card form makes one level at a time and
    // needs its base to exist already.
    return saveUnder(platform::writableDir(), name, data, size, platform::makeDirs);
}

bool TavoFile::removeFile(const char* name) {
    return removeUnder(platform::writableDir(), name);
}

bool TavoFile::existFile(const char* name) {
    return name && existsForReading(platform::writableDir() + name);
}

unsigned char* TavoFile::loadSDCard(const char* name, size_t* size) {
    if (!name || !size) return nullptr;
    return loadWhole(std::string(kSDCardPrefix) + name, size);
}

bool TavoFile::saveSDCard(const char* name, const void* data, size_t size) {
    return saveUnder(kSDCardPrefix, name, data, size, makeOneDir);
}

bool TavoFile::removeSDCard(const char* name) {
    return removeUnder(kSDCardPrefix, name);
}

bool TavoFile::existSDCard(const char* name) {
    return name && existsForReading(std::string(kSDCardPrefix) + name);
}

}  // namespace TavoLib::File
