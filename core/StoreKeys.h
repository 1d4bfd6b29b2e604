#pragma once
// The names of every value the game keeps in the settings store. Keys are case-sensitive and must stay as
// they are: a renamed key silently loses the player's progress.

namespace storekey {

// The player profile, cached by CUser.
inline constexpr char kUserGrade[] = "key_user_grade";
inline constexpr char kUserWinCoinThisGrade[] = "key_user_win_coin_thisGrade";
inline constexpr char kUserCoin[] = "key_user_coin";
inline constexpr char kUserCard1CanUseTime[] = "key_user_card1_can_use_time";
inline constexpr char kUserCard2CanUseTime[] = "key_user_card2_can_use_time";
inline constexpr char kUserCard3CanUseTime[] = "key_user_card3_can_use_time";

// Settings that Common caches or relays.
inline constexpr char kUserBei[] = "KEY_USER_KEY_BEI";
inline constexpr char kSceneIndex[] = "key_scene_index";
inline constexpr char kSceneUnlockIndex[] = "KEY_SCENE_UNLOCK_INDEX";
inline constexpr char kUserCurCannon[] = "KEY_USER_KEY_CUR_CANNON";
inline constexpr char kReceivedHandelCoins[] = "K_RECV_COINS_FOR_HANDEL";
inline constexpr char kHandelCoinsLostTime[] = "KEY_HANDEL_COINS_LOSTTIME";
inline constexpr char kKilledSharkFirstly[] = "KEY_KILLED_SHARK_FIRSTLY";

// Sound settings (bool, default true), written by the settings dialog.
inline constexpr char kMusicOn[] = "Music_On";
inline constexpr char kSoundOn[] = "Sound_On";

// The daily sign-in.
inline constexpr char kSignFirstDayTime[] = "SingBoard_FirstDayTime";
inline constexpr char kSignRewardDatestamp[] = "SignBorad_Reward_Datestamp";
inline constexpr char kSignContinueDay[] = "SignBoard_Continue_Day";
inline constexpr char kSignWithNoNetWork[] = "Sign_With_NoNetWork";
inline constexpr char kSignWithNoNetWorkDayTime[] = "SignBoard_With_NoNetWork_DayTime";

// Guides already shown (bool, default false), written by the fishing scene.
inline constexpr char kGuideCard1[] = "guide_card1";
inline constexpr char kGuideCard2[] = "guide_card2";
inline constexpr char kGuideCard3[] = "guide_card3";
inline constexpr char kGuideTopFunctionCard1[] = "guide_top_function_card1";
inline constexpr char kGuideTopFunctionCard2[] = "guide_top_function_card2";
inline constexpr char kGuideTopFunctionCard3[] = "guide_top_function_card3";

}  // namespace storekey
