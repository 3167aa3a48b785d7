#pragma once
#include <string>
#include <vector>

namespace engine {

using Bytes = std::vector<unsigned char>;

// Resource roots searched in order: $MATGO_ASSETS_DIR, else assetRootsBeside(<executable dir>), by default.
void setSearchPaths(const std::vector<std::string>& roots);
const std::vector<std::string>& searchPaths();
// Where the assets of a game in binDir are: <binDir>/../assets in the build tree, the installed data folder
// (share/games/matgo) in a prefix. Both, in that order, when neither holds them.
std::vector<std::string> assetRootsBeside(const std::string& binDir);
// True when a search root holds the game's assets (the font every screen needs).
bool assetsFound();
// The full path of a resource name, or "" when no root has it. Absolute names stand as they are.
std::string fullPathFor(const std::string& name);
bool fileExists(const std::string& path);

// A missing or unreadable file gives no bytes and false.
bool readFile(const std::string& nameOrPath, Bytes& out);
// Replaces the file whole and atomically; false when it could not be written.
bool writeFile(const std::string& path, const Bytes& bytes);
bool makeDirs(const std::string& path);
// The player's folder, ending in '/'.
const std::string& writableDir();

// One entry of a zip archive; false when the archive or the entry is missing or damaged.
bool readZipEntry(const std::string& archivePath, const std::string& entryName, Bytes& out);

}  // namespace engine
