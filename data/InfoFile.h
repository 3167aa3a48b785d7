#pragma once
#include <rapidjson/document.h>

#include <string>

namespace Data {

// The device settings and identifiers, kept in the sealed file "sav.dat" of the writable directory.
// Setters change only the document in memory; whoever calls them calls save() afterwards.
class InfoFile {
public:
    static constexpr const char* kFileName = "sav.dat";
    static constexpr float kSoundOnVolume = 0.7f;

    // The game's one instance, loaded on first use.
    static InfoFile* getInstance();
    // Tests start a run afresh: the next getInstance() loads the file of the current writable
    // directory.
    static void resetInstance();

    // A fresh instance over the current writable directory (tests build their own).
    InfoFile();
    virtual ~InfoFile() = default;

    // Reads "sav.dat"; writes it back when check() had to add anything. False if that write failed
    // (the settings then live in memory only).
    bool load();
    // Adds every missing or mistyped setting with its default; false if it had to.
    bool check();
    // False if "sav.dat" could not be replaced, or is a damaged file that could not be kept aside
    // (never written over); the settings in memory stay as they are.
    bool save();

    void setAboutVersion(int version);
    int getAboutVersion() const;
    void setSoundsEnabled(bool enabled);
    bool isSoundsEnabled() const;
    float getSoundVolume() const { return soundVolume_; }
    void setVibrationEnabled(bool enabled);
    bool isVibrationEnabled() const;
    void setSpeed(int speed);
    int getSpeed() const;
    void setColor(int color);
    int getColor() const;
    // The opponent the player chose in the menu: 0 the service's choice (also for an absent or unknown
    // value; the key is written only once chosen), then easy, hard and master.
    static constexpr int kOpponentChoices = 4;
    void setOpponent(int choice);
    int getOpponent() const;
    // The level the service is asked to seat for that choice; empty for the service's own.
    const char* getOpponentLevel() const;
    void setGuestID(const std::string& id);
    // Null while no identity has been stored.
    const char* getGuestID() const;
    void setUUID(const std::string& uuid);
    const char* getUUID() const;

private:
    rapidjson::Document document_;
    bool fileHeld_ = false;
    float soundVolume_ = 0.0f;
};

}  // namespace Data
