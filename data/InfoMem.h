#pragma once
#include <string>

namespace Data {

// How the player signed in and the play flags that live between screens; never written to a file.
class InfoMem {
public:
    static InfoMem* getInstance();

    void enabledGoogleLogin(bool enabled) { googleLogin_ = enabled; }
    bool isGoogleLogin() const { return googleLogin_; }
    void enabledGuestLogin(bool enabled) { guestLogin_ = enabled; }
    bool isGuestLogin() const { return guestLogin_; }
    void setAutoPlayEnabled(bool enabled) { autoPlay_ = enabled; }
    bool isAutoPlayEnabled() const { return autoPlay_; }
    // Below 2 there is no jackpot: the multiplier is 1.
    void setJackpotMulti(int multiplier) { jackpotMulti_ = multiplier < 2 ? 1 : multiplier; }
    int getJackpotMulti() const { return jackpotMulti_; }
    void setHasIgaWorksPopup(bool has) { igaWorksPopup_ = has; }
    bool hasIgaWorksPopup() const { return igaWorksPopup_; }
    // The next inquiry answer must seat both players in the rules engine again.
    void setInitPlay(bool initPlay) { initPlay_ = initPlay; }
    bool isInitPlay() const { return initPlay_; }
    // The game speed is told once per run, at the first start of play.
    void setSpeedToastShown(bool shown) { speedToastShown_ = shown; }
    bool isSpeedToastShown() const { return speedToastShown_; }
    void setIgaWorksAdSpaceKey(const std::string& key) { igaWorksAdSpaceKey_ = key; }
    std::string getIgaWorksAdSpaceKey() const { return igaWorksAdSpaceKey_; }

private:
    std::string igaWorksAdSpaceKey_;
    bool googleLogin_ = false;
    bool guestLogin_ = false;
    bool autoPlay_ = false;
    bool igaWorksPopup_ = false;
    bool initPlay_ = false;
    bool speedToastShown_ = false;
    int jackpotMulti_ = 1;
};

}  // namespace Data
