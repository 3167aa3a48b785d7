/*
 * Finds files by name under a list of root folders and reads them whole or out of zip archives;
 * writing is handed on to the platform functions. Relative names are tried against the roots in
 * order and the first hit wins. The list is made on first use, from an environment variable or
 * else from the program's own folder, and setSearchPaths() can replace it.
 */
#include "engine/Files.h"

#include <unistd.h>
#include <zip.h>

#include <climits>
#include <cstdlib>
#include <filesystem>

#include "platform/Files.h"
#include "platform/Paths.h"

namespace engine {
namespace {

// A damaged archive can claim any size; no entry the game reads comes near this.
constexpr zip_uint64_t kMaxZipEntryBytes = 64u << 20;
// Every screen needs the font, so a root that holds it is one with the game's assets.
constexpr const char* kAssetsProbe = "fonts/font.ttf";

std::string executableDir() {
    char buffer[PATH_MAX];
    // readlink() does not end the text with a zero, so one byte is kept free for it. On failure
    // the current directory stands in.
    ssize_t length = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    if (length <= 0) return ".";
    buffer[length] = '\0';
    return std::filesystem::path(buffer).parent_path().string();
}

std::vector<std::string> defaultRoots() {
    // An empty variable counts as unset. A set one becomes the single root, without a test for the
    // font.
    if (const char* assets = std::getenv("MATGO_ASSETS_DIR"); assets && *assets) return {assets};
    return assetRootsBeside(executableDir());
}

std::vector<std::string>& roots() {
    // The list is never destroyed, so lookups still work while other static objects are being torn
    // down.
    static auto& list = *new std::vector<std::string>(defaultRoots());
    return list;
}

}  // namespace

std::vector<std::string> assetRootsBeside(const std::string& binDir) {
    // The build tree keeps the assets beside bin/, an installed prefix in its data folder.
    std::vector<std::string> candidates = {binDir + "/../assets",
                                           binDir + "/" MATGO_INSTALLED_ASSETS_FROM_BIN};
    for (const std::string& root : candidates) {
        if (fileExists(root + "/" + kAssetsProbe)) return {root};
    }
    // With the font in neither folder, both stay as roots, so lookups still try each of them.
    return candidates;
}

bool assetsFound() {
    return !fullPathFor(kAssetsProbe).empty();
}

void setSearchPaths(const std::vector<std::string>& list) {
    roots() = list;
}

const std::vector<std::string>& searchPaths() {
    return roots();
}

bool fileExists(const std::string& path) {
    std::error_code error;
    // The overload with an error code reports failures as false instead of throwing; a folder is
    // not a file here either.
    return std::filesystem::is_regular_file(path, error);
}

std::string fullPathFor(const std::string& name) {
    if (name.empty()) return "";
    if (name.front() == '/') return fileExists(name) ? name : "";
    for (const std::string& root : roots()) {
        std::string candidate = root + "/" + name;
        if (fileExists(candidate)) return candidate;
    }
    return "";
}

bool readFile(const std::string& nameOrPath, Bytes& out) {
    // Cleared first, so a failed read leaves `out` empty; an empty file gives the same but returns
    // true.
    out.clear();
    std::string path = fullPathFor(nameOrPath);
    if (path.empty()) return false;
    std::optional<std::string> content = platform::readWholeFile(path);
    if (!content) return false;
    out.assign(content->begin(), content->end());
    return true;
}

bool writeFile(const std::string& path, const Bytes& bytes) {
    return bool(platform::writeFileAtomically(path, bytes.data(), bytes.size()));
}

bool makeDirs(const std::string& path) {
    return platform::makeDirs(path);
}

const std::string& writableDir() {
    return platform::writableDir();
}

bool readZipEntry(const std::string& archivePath, const std::string& entryName, Bytes& out) {
    out.clear();
    int error = 0;
    zip_t* archive = zip_open(archivePath.c_str(), ZIP_RDONLY, &error);
    if (!archive) return false;
    bool ok = false;
    zip_stat_t stat;
    zip_stat_init(&stat);
    // The size comes from the archive, so it must be present and within 64 MiB before memory is
    // reserved for it.
    if (zip_stat(archive, entryName.c_str(), 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE) &&
        stat.size <= kMaxZipEntryBytes) {
        if (zip_file_t* entry = zip_fopen(archive, entryName.c_str(), 0)) {
            out.resize(size_t(stat.size));
            zip_int64_t read = out.empty() ? 0 : zip_fread(entry, out.data(), stat.size);
            // An error (-1) or a short read differs from the stated size and fails; an empty entry
            // passes with 0.
            ok = read == zip_int64_t(stat.size);
            zip_fclose(entry);
        }
    }
    // Closes the archive without writing anything back, whichever step above failed.
    zip_discard(archive);
    if (!ok) out.clear();
    return ok;
}

}  // namespace engine
