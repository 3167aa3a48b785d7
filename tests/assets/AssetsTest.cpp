// The built assets folder holds every file the screens load by path, each picture at the size its positions imply.
// The list comes from assets/manifest.txt, the same file the build renders from.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

struct ManifestEntry {
  std::string group;
  std::string path;
  int width = 0;  // 0 for sounds and the font
  int height = 0;
};

std::vector<ManifestEntry> readManifest() {
  std::vector<ManifestEntry> entries;
  std::ifstream in(MATGO_ASSET_MANIFEST);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    ManifestEntry entry;
    if (!(fields >> entry.group) || entry.group[0] == '#') continue;
    fields >> entry.path >> entry.width >> entry.height;
    entries.push_back(entry);
  }
  return entries;
}

// The test environment names the folder; the build's own folder is the fallback when a runner drops the variable.
std::string assetsDir() {
  const char* dir = std::getenv("MATGO_ASSETS_DIR");
  return dir && *dir ? dir : MATGO_BUILT_ASSETS_DIR;
}

std::vector<unsigned char> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

unsigned bigEndian(const std::vector<unsigned char>& b, size_t at, int bytes) {
  unsigned value = 0;
  for (int i = 0; i < bytes; ++i) value = value << 8 | b[at + i];
  return value;
}

// Width and height from a PNG's IHDR chunk or a JPEG's start-of-frame marker; nothing for anything else.
std::optional<std::pair<int, int>> pictureSize(const std::vector<unsigned char>& b) {
  static const std::array<unsigned char, 8> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (b.size() >= 24 && std::equal(png.begin(), png.end(), b.begin()) && std::string(b.begin() + 12, b.begin() + 16) == "IHDR")
    return std::pair<int, int>(bigEndian(b, 16, 4), bigEndian(b, 20, 4));
  if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) return std::nullopt;
  size_t at = 2;
  while (at + 9 < b.size() && b[at] == 0xFF) {
    unsigned marker = b[at + 1];
    unsigned length = bigEndian(b, at + 2, 2);
    bool startOfFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (startOfFrame) return std::pair<int, int>(bigEndian(b, at + 7, 2), bigEndian(b, at + 5, 2));
    at += 2 + length;
  }
  return std::nullopt;
}

TEST(AssetManifest, NamesEachFileOnceWithTheCountsTheScreensUse) {
  std::map<std::string, int> perFolder;
  std::set<std::string> paths;
  int sounds = 0, fonts = 0;
  for (const ManifestEntry& entry : readManifest()) {
    EXPECT_TRUE(paths.insert(entry.path).second) << entry.path << " is listed twice";
    if (entry.width > 0)
      ++perFolder[entry.path.substr(0, entry.path.rfind('/'))];
    else if (entry.path.rfind("snd/", 0) == 0 && entry.path.ends_with(".mp3"))
      ++sounds;
    else if (entry.path == "fonts/font.ttf")
      ++fonts;
    else
      ADD_FAILURE() << entry.path << " has no size and is neither a sound nor the font";
  }
  std::map<std::string, int> expected = {
      // menu: with the opponent row's four
      {"img/effect", 60}, {"img/game", 33}, {"img/menu", 31}, {"img/tt", 13}, {"img/grac", 2}, {"img", 1}};
  EXPECT_EQ(perFolder, expected);
  EXPECT_EQ(sounds, 13);
  EXPECT_EQ(fonts, 1);
}

TEST(BuiltAssets, EveryPictureExistsWithItsSize) {
  for (const ManifestEntry& entry : readManifest()) {
    if (entry.width == 0) continue;
    std::vector<unsigned char> bytes = readFile(assetsDir() + "/" + entry.path);
    ASSERT_FALSE(bytes.empty()) << entry.path << " is missing";
    std::optional<std::pair<int, int>> size = pictureSize(bytes);
    ASSERT_TRUE(size) << entry.path << " is neither a PNG nor a JPEG";
    EXPECT_EQ(*size, std::make_pair(entry.width, entry.height)) << entry.path;
    bool jpeg = entry.path.ends_with(".jpg");
    EXPECT_EQ(bytes[0] == 0xFF, jpeg) << entry.path << ": the content does not match the extension";
  }
}

TEST(BuiltAssets, EverySoundIsAnMp3AndTheFontIsTrueType) {
  for (const ManifestEntry& entry : readManifest()) {
    if (entry.width != 0) continue;
    std::vector<unsigned char> bytes = readFile(assetsDir() + "/" + entry.path);
    ASSERT_GT(bytes.size(), 1000u) << entry.path << " is missing or nearly empty";
    if (entry.path.ends_with(".mp3")) {
      bool tagged = std::string(bytes.begin(), bytes.begin() + 3) == "ID3";
      bool frameSync = bytes[0] == 0xFF && (bytes[1] & 0xE0) == 0xE0;
      EXPECT_TRUE(tagged || frameSync) << entry.path << " does not start like an MP3";
    } else {
      EXPECT_EQ(bigEndian(bytes, 0, 4), 0x00010000u) << entry.path << " is not a TrueType font";
    }
  }
}

// The build makes the same sounds from the same recipes (sox's noise and dither are seeded), and
// without a warning (a clipped filter once printed one on every build).
TEST(BuiltAssets, SoundsRenderAgainToTheSameBytesQuietly) {
  const std::string work = ::testing::TempDir() + "matgo-sounds";
  std::filesystem::create_directories(work);
  for (const ManifestEntry& entry : readManifest()) {
    if (!entry.path.ends_with(".mp3")) continue;
    const std::string name = std::filesystem::path(entry.path).stem().string();
    const std::string out = work + "/" + name + ".mp3";
    const std::string said = work + "/" + name + ".txt";
    const std::string command = std::string(MATGO_PYTHON) + " -B " + MATGO_SOUND_GENERATOR + " " + name + " '" +
                                out + "' 2>'" + said + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    EXPECT_TRUE(readFile(out) == readFile(assetsDir() + "/" + entry.path))
        << entry.path << " differs when made again";
    const std::vector<unsigned char> warnings = readFile(said);
    EXPECT_TRUE(warnings.empty()) << entry.path << ": " << std::string(warnings.begin(), warnings.end());
  }
}

// The card sheet: 4 x 14 cells of 140 x 218; cells 0..47 the month cards, 48..50 bonus, 51 dummy, 52 back.
class CardSheet : public ::testing::Test {
 protected:
  static constexpr int kCellW = 140, kCellH = 218, kFaces = 53, kCells = 56;

  void SetUp() override {
    ASSERT_NE(IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG, 0);
    SDL_Surface* loaded = IMG_Load((assetsDir() + "/img/game/game_card.png").c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    sheet_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(sheet_, nullptr);
  }
  void TearDown() override {
    SDL_FreeSurface(sheet_);
    IMG_Quit();
  }

  const uint8_t* pixel(int x, int y) const {
    return static_cast<const uint8_t*>(sheet_->pixels) + y * sheet_->pitch + x * 4;
  }
  int opaquePixels(int cell) const {
    int count = 0;
    forEachPixel(cell, [&](int x, int y) { count += pixel(x, y)[3] > 200; });
    return count;
  }
  // The share of pixels, in percent, where two cells differ clearly in some channel.
  double differingPercent(int a, int b) const {
    int dx = kCellW * (b % 4 - a % 4), dy = kCellH * (b / 4 - a / 4), differing = 0;
    forEachPixel(a, [&](int x, int y) {
      const uint8_t *p = pixel(x, y), *q = pixel(x + dx, y + dy);
      bool clear = false;
      for (int c = 0; c < 4; ++c) clear = clear || std::abs(p[c] - q[c]) > 40;
      differing += clear;
    });
    return 100.0 * differing / (kCellW * kCellH);
  }
  template <class F>
  void forEachPixel(int cell, F f) const {
    int x0 = kCellW * (cell % 4), y0 = kCellH * (cell / 4);
    for (int y = y0; y < y0 + kCellH; ++y)
      for (int x = x0; x < x0 + kCellW; ++x) f(x, y);
  }

  SDL_Surface* sheet_ = nullptr;
};

TEST_F(CardSheet, EveryFaceFillsItsCellAndTheSpareCellsAreEmpty) {
  for (int cell = 0; cell < kCells; ++cell) {
    int opaque = opaquePixels(cell);
    if (cell < kFaces)
      EXPECT_GT(opaque, kCellW * kCellH * 95 / 100) << "cell " << cell << " is not a whole card";
    else
      EXPECT_EQ(opaque, 0) << "spare cell " << cell << " is drawn";
  }
}

TEST_F(CardSheet, CardsOfDifferentKindsOrMonthsLookDifferent) {
  // Kind of each month's four cards in sheet order: B bright, R ribbon (by colour: h, c, g, p), A animal, G Godori,
  // S the September animal, P pee, D double pee. Only two pee of the same month may share a picture.
  static const char* const kKinds[12] = {"BhPP", "GhPP", "BhPP", "GgPP", "AgPP", "AcPP",
                                         "AgPP", "BGPP", "ScPP", "AcPP", "BDPP", "BApD"};
  auto kindOf = [](int cell) -> std::string {
    if (cell < 48) return std::to_string(cell / 4 + 1) + kKinds[cell / 4][cell % 4];
    return cell < 50 ? "bonus 2" : cell == 50 ? "bonus 3" : cell == 51 ? "dummy" : "back";
  };
  for (int a = 0; a < kFaces; ++a)
    for (int b = a + 1; b < kFaces; ++b)
      if (kindOf(a) != kindOf(b)) {
        EXPECT_GT(differingPercent(a, b), 1.0) << "cell " << a << " (" << kindOf(a) << ") and cell " << b << " ("
                                               << kindOf(b) << ") look alike";
      }
}

}  // namespace
