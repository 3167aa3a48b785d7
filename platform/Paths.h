#pragma once
#include <optional>
#include <string>

namespace platform {

// Folder for the player's files (data.dat, sav.dat), always ending in '/'.
// Order: setWritableDir, then $MATGO_DATA_DIR, then $XDG_DATA_HOME/matgo/, then ~/.local/share/matgo/.
// The folder is created on first use.
const std::string& writableDir();
void setWritableDir(const std::string& dir);
// Why no file can be kept in writableDir() (a text such as "Read-only file system"), or nullopt
// when a file can be created there. Tries for real: access rights say nothing for root.
std::optional<std::string> writableDirProblem();

// Folder for the optional configuration files, always ending in '/':
// $XDG_CONFIG_HOME/matgo/, else ~/.config/matgo/. Not created; readers treat a missing folder as empty.
std::string configDir();

}  // namespace platform
