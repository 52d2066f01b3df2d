#pragma once
// The names the game sends messages, calls operations by (invokes, control bindings) and fires
// animation events with, as the system names them. Each list names a constant after its text,
// letter for letter, so a sender cannot spell a name otherwise than it is declared; the game's
// class tables are checked to hold a receiver for every one when they are set up
// (names_without_receiver in game/scenes/game_classes.hpp).
#include <array>

// Messages to every component of an object that has the operation.
#define ZORVA_MESSAGE_NAMES(X) \
    X(ApplyDamage)             \
    X(ReceiveDamage)           \
    X(PunchDamage)             \
    X(SpecialAttackDamage)     \
    X(PlayerJumpDamage)

// Operations called by name: delayed and repeated calls, and the controls' stored bindings.
#define ZORVA_ACTION_NAMES(X)        \
    X(Play)                          \
    X(Spawn_Follow_Up)               \
    X(GameTimer)                     \
    X(StartTimer)                    \
    X(PauseGame)                     \
    X(ResumeGame)                    \
    X(RetryLevel)                    \
    X(NextLevel)                     \
    X(MainMenu)                      \
    X(doubleX_reward)                \
    X(ShowAds)                       \
    X(on_bgVolumeChange)             \
    X(on_ButtonSFX_VolumeChnge)      \
    X(onAudioToggle)                 \
    X(toggle_music)                  \
    X(close_dialog_coins)            \
    X(SetDegreesPerHalfWidth)        \
    X(RepeatPromo)                   \
    X(CountdownEnded)                \
    X(PLayerSpawnPoint)              \
    X(UpdateEnum)                    \
    X(Transform_to_car)              \
    X(Transform_to_Snake)            \
    X(Transform_to_Robot_From_Snake) \
    X(Transform_to_Robo)             \
    X(Stomp)                         \
    X(SpecialAttack)                 \
    X(SkyChosen)                     \
    X(ShowSkies)                     \
    X(ShowRewardedVideo)             \
    X(ShowOfferWall)                 \
    X(HideOfferWall)                 \
    X(ShowItem)                      \
    X(ShowDailyRewardsPanel)         \
    X(ShootRocket)                   \
    X(ShootBullet)                   \
    X(ResetSaveData)                 \
    X(ResetControls)                 \
    X(ReloadFromSave)                \
    X(PreviousRows)                  \
    X(NextRows)                      \
    X(PlayerMissile)                 \
    X(OpenPromoGame)                 \
    X(InitDailyRewards)              \
    X(Hadookin_attack)               \
    X(GroundShootingMode)            \
    X(CloseStore)                    \
    X(Close)                         \
    X(ClaimReward)                   \
    X(CarMissile)                    \
    X(CarBullet)                     \
    X(Back)                          \
    X(AdvanceOneDay)                 \
    X(AcceptMission)

// Functions the robot's clips call on the animated object's components.
#define ZORVA_ANIMATION_EVENT_NAMES(X) \
    X(LeftFoot)                        \
    X(RightFoot)                       \
    X(ShowTrail)                       \
    X(HideTrail)                       \
    X(PlaySound)                       \
    X(Hit)

#define ZORVA_DECLARE_NAME(name) inline constexpr const char* name = #name;
#define ZORVA_LIST_NAME(name) name,

namespace messages {
ZORVA_MESSAGE_NAMES(ZORVA_DECLARE_NAME)
inline constexpr std::array all{ZORVA_MESSAGE_NAMES(ZORVA_LIST_NAME)};
}  // namespace messages
namespace actions {
ZORVA_ACTION_NAMES(ZORVA_DECLARE_NAME)
inline constexpr std::array all{ZORVA_ACTION_NAMES(ZORVA_LIST_NAME)};
}  // namespace actions
namespace animation_events {
ZORVA_ANIMATION_EVENT_NAMES(ZORVA_DECLARE_NAME)
inline constexpr std::array all{ZORVA_ANIMATION_EVENT_NAMES(ZORVA_LIST_NAME)};
}  // namespace animation_events

#undef ZORVA_DECLARE_NAME
#undef ZORVA_LIST_NAME
