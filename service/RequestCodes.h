#pragma once

namespace Network {

// The "code" of every service request; an answer carries the code of its request.
inline constexpr int kCodeCheckVersion = 100020;
inline constexpr int kCodeSignUp = 101010;
inline constexpr int kCodeInquiryInfo = 102010;
inline constexpr int kCodeIncreaseMoney = 102110;
inline constexpr int kCodeIncreaseBetMoney = 102120;
inline constexpr int kCodeIncreaseMissionCard = 102130;
inline constexpr int kCodeConsumeItem = 102140;
inline constexpr int kCodeChargeItem = 102150;
inline constexpr int kCodePlayGame = 103010;
inline constexpr int kCodePlayResult = 103020;

}  // namespace Network
