// The fight's sounds in the mix, heard through the silent mixer of a headless game: one landing
// sound per landing, each strike its own impact where it lands, each hit the surface it strikes,
// and each volume slider reaching the sounds it is for and no others.
#include <gtest/gtest.h>

#include <numeric>

#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/audio/silent_mixer.hpp"
#include "engine/core/world.hpp"
#include "engine/math/rotation.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/collider.hpp"
#include "engine/ui/slider.hpp"
#include "game/content/form_weapons.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/game_settings.hpp"
#include "game/core/layers.hpp"
#include "game/level/music_intensity.hpp"
#include "game/level/zorva_game_controller.hpp"
#include "game/player/hit_box_damage.hpp"
#include "game/player/jump_effect.hpp"
#include "game/player/robot_sounds.hpp"
#include "game/player/third_person_character.hpp"
#include "tests/combat/combat_game.hpp"

namespace {

// Looks the mixer up afresh on every call instead of keeping a pointer, so the helpers follow
// whichever audio system is current; the tests below each build a game of their own.
eng::SilentMixer& mixer() {
    auto* m = dynamic_cast<eng::SilentMixer*>(&eng::AudioSystem::current().mixer());
    EXPECT_NE(m, nullptr) << "a headless game mixes silently";
    return *m;
}

// What the newest voice of a clip is heard at; -1 when none plays it.
float gain_of(const char* clip) {
    // The list is read as oldest first, so its last entry is the newest voice. A clip played again
    // while an earlier voice still sounds is therefore judged by the later one.
    const std::vector<eng::VoiceId> voices = mixer().voices_of(clip);
    return voices.empty() ? -1.0f : mixer().voice_gain(voices.back());
}

// The same against the voice's own volume (which varies from play to play, and is full at most):
// what the mix does to it, its bus and the master.
float mixed_of(const char* clip) {
    const std::vector<eng::VoiceId> voices = mixer().voices_of(clip);
    // The volume is capped at 1 before it divides the gain. A voice at 0.8 under a slider at 0.25
    // has a gain of 0.2, and 0.2 / 0.8 gives back 0.25; a voice set above 1 is divided by 1.
    const float own = voices.empty() ? 0.0f : std::min(mixer().voice_volume(voices.back()), 1.0f);
    // The own volume is 0 both with no voice and with a silent one. Returning -1 for these avoids
    // a division by zero and keeps back() off an empty list.
    return own <= 0.0f ? -1.0f : mixer().voice_gain(voices.back()) / own;
}

TEST(SoundMix, ALandingSoundsOnce) {
    test::CombatGame g;
    // Waits out the landing at the start of the level, so that the count at the end covers the
    // jump alone.
    g.frames(60);
    ASSERT_TRUE(mixer().voices_of("Land").empty()) << "the start's touch-down has faded";
    auto* legs = g.robot->get_component<ThirdPersonCharacter>();
    g.input().set_button("Jump", true);
    g.frames(2);
    g.input().set_button("Jump", false);
    int frames = 0;
    // The frame limit turns a robot that stays in the air into a failed assertion rather than an
    // endless loop. Had the robot never left the ground, the loop would end at once and the
    // missing landing sound would fail the last check.
    while (frames < 180 && !legs->m_IsGrounded) {
        g.frames(1);
        ++frames;
    }
    ASSERT_LT(frames, 180) << "the robot never came down";
    // Two more frames leave room for the landing sound to start, and for a wrongly repeated one to
    // show up in the count.
    g.frames(2);
    EXPECT_EQ(mixer().voices_of("Land").size(), 1u);
}

// Contacts are made by calling on_trigger_enter directly, so neither the strike's animation nor
// the physics step decides when a blow lands.
TEST(SoundMix, EachStrikeSoundsItsOwnImpactWhereItLands) {
    test::CombatGame g;
    struct Case {
        ColliderType type;
        bool special;
        const char* sound;
    };
    // The left kick carries the special flag and must sound SpecialHit, while the right kick
    // without it sounds KickHit: the flag outranks the limb.
    for (const Case& c : {Case{ColliderType::RightHand, false, "PunchHit"},
                          Case{ColliderType::RightKick, false, "KickHit"},
                          Case{ColliderType::Sword, false, "SwordHit"},
                          Case{ColliderType::LeftKick, true, "SpecialHit"}}) {
        HitBoxDamage* box = g.box(c.type);
        ASSERT_TRUE(box) << c.sound;
        eng::GameObject* enemy = g.enemy({20.0f, 0.0f, 5.0f});
        // Arms the box for one blow. The second contact further down comes without arming it again
        // and must stay silent.
        box->Attack = true;
        box->kickDamage = c.special;
        box->LayerNumber = Layers::Enemy;
        // Counts are compared as a difference, so voices of the same clip that are already playing
        // do not matter: with none before, the blow makes one, and the repeated contact must leave
        // it at one.
        const std::size_t before = mixer().voices_of(c.sound).size();
        box->on_trigger_enter(*enemy->get_component<eng::Collider>());
        const std::vector<eng::VoiceId> now = mixer().voices_of(c.sound);
        ASSERT_EQ(now.size(), before + 1) << c.sound;
        // The voice is inspected right after the contact with no frame between, so its position is
        // the one it was started with.
        const eng::VoiceParams* p = mixer().voice_params(now.back());
        EXPECT_TRUE(p->positional) << c.sound;
        EXPECT_EQ(p->position, eng::Vector3(20.0f, 0.0f, 5.0f)) << c.sound;
        box->on_trigger_enter(*enemy->get_component<eng::Collider>());
        EXPECT_EQ(mixer().voices_of(c.sound).size(), before + 1) << "a contact after the blow";
        // Destruction takes effect at the end of a frame, so one frame runs to clear this enemy
        // before the next case puts another on the same spot.
        eng::destroy(enemy);
        g.frames(1);
    }
    // The big ones duck the music; the everyday ones do not.
    EXPECT_TRUE(mixer().voice_params(mixer().voices_of("SpecialHit").back())->ducks_music);
    // The punch was the first case, so its voice is four frames old here and must still be playing
    // for back() to have an entry.
    EXPECT_FALSE(mixer().voice_params(mixer().voices_of("PunchHit").back())->ducks_music);
}

// How many voices each surface's impacts have started so far.
std::vector<std::size_t> impacts_heard() {
    // The counts keep the order of the cue list, blows first and then bullets, over the same three
    // surfaces. Callers add them up to see whether more than one surface answered.
    std::vector<std::size_t> n;
    for (const char* cue : {"MetalBlow", "CarBlow", "ConcreteBlow", "BulletHitMetal",
                            "BulletHitCar", "BulletHitConcrete"})
        n.push_back(mixer().voices_of(cue).size());
    return n;
}

TEST(SoundMix, AHitSoundsTheSurfaceOfWhatItStrikes) {
    test::CombatGame g;
    eng::GameObject* foe = g.enemy({20.0f, 0.0f, 5.0f});
    eng::GameObject* car = eng::GameObject::find_with_tag("car");
    ASSERT_TRUE(car) << "the level parks traffic cars";
    // A point on the street three units to the side of the robot, so that the shot fired down at
    // it later does not come down on the robot itself.
    const eng::Vector3 ground = g.robot->transform().position() + eng::Vector3(3.0f, 0.0f, 0.0f);
    g.frames(1);

    // The robot's fist on the foe and on a parked car.
    HitBoxDamage* fist = g.box(ColliderType::RightHand);
    ASSERT_TRUE(fist);
    fist->LayerNumber = Layers::Enemy;
    // A plain blow is needed here, since the special flag selects another impact sound, as the
    // test above shows.
    fist->kickDamage = false;
    for (const auto& [struck, sound] : {std::pair{foe, "MetalBlow"}, std::pair{car, "CarBlow"}}) {
        SCOPED_TRACE(sound);
        // Taken anew in each pass, so blows from the pass before are already counted or have
        // ended.
        const std::vector<std::size_t> before = impacts_heard();
        fist->Attack = true;
        fist->on_trigger_enter(*struck->get_component<eng::Collider>());
        const std::vector<eng::VoiceId> now = mixer().voices_of(sound);
        ASSERT_FALSE(now.empty());
        EXPECT_EQ(mixer().voice_params(now.back())->position, struck->transform().position());
        // The total over all six cues must rise by exactly one. A blow on the car that sounded
        // both CarBlow and MetalBlow would raise it by two and fail, even though the expected cue
        // was heard.
        std::vector<std::size_t> after = impacts_heard();
        EXPECT_EQ(std::accumulate(after.begin(), after.end(), std::size_t{0}),
                  std::accumulate(before.begin(), before.end(), std::size_t{0}) + 1)
            << "that surface's impact alone";
        g.frames(30);
    }

    // The fist on a wall before the robot: no hit, but the wall answers where the fist meets it.
    eng::GameObject* wall = eng::GameObject::create("Wall");
    wall->set_layer(Layers::Environment);
    // The wall is centred on the fist, so the two overlap. Its layer is Environment while the
    // fist's LayerNumber is still Enemy, which is why this contact is no hit.
    wall->transform().set_position(fist->transform().position());
    wall->add_component<eng::BoxCollider>()->set_size({0.5f, 0.5f, 0.5f});
    g.frames(1);
    const std::size_t walls = mixer().voices_of("ConcreteBlow").size();
    // Armed again, because the blow on the car was made with the previous arming.
    fist->Attack = true;
    fist->on_trigger_enter(*wall->get_component<eng::Collider>());
    const std::vector<eng::VoiceId> on_wall = mixer().voices_of("ConcreteBlow");
    ASSERT_EQ(on_wall.size(), walls + 1);
    // Compared with the fist's position and not the wall's; no frame runs between the contact and
    // this check, so the fist has not moved since.
    EXPECT_EQ(mixer().voice_params(on_wall.back())->position, fist->transform().position());
    // The wall has to be gone before the shots, so that only the three targets are there to answer
    // them.
    eng::destroy(wall);
    g.frames(1);

    // A shot straight down onto the foe, the car's roof and the street.
    const struct {
        eng::Vector3 below;
        const char* sound;
    } shots[] = {{foe->transform().position(), "BulletHitMetal"},
                 {car->transform().position(), "BulletHitCar"},
                 {ground, "BulletHitConcrete"}};
    for (const auto& shot : shots) {
        SCOPED_TRACE(shot.sound);
        const std::size_t before = mixer().voices_of(shot.sound).size();
        // Starting six units straight above the target means that x and z of the impact must match
        // the target's, leaving only the height open.
        const eng::Vector3 from = shot.below + eng::Vector3(0.0f, 6.0f, 0.0f);
        eng::World::current().instantiate(bullet_prefab, from,
                                          eng::look_rotation({0.0f, -1.0f, 0.0f}));
        int frames = 0;
        // Stops at the first new voice. If none comes within sixty frames the count is unchanged,
        // and the assertion after the loop reports it.
        while (frames < 60 && mixer().voices_of(shot.sound).size() == before) {
            g.frames(1);
            ++frames;
        }
        const std::vector<eng::VoiceId> now = mixer().voices_of(shot.sound);
        ASSERT_EQ(now.size(), before + 1) << "the shot never sounded its surface";
        const eng::Vector3 at = mixer().voice_params(now.back())->position;
        EXPECT_NEAR(at.x, shot.below.x, 0.01f);
        EXPECT_NEAR(at.z, shot.below.z, 0.01f);
        // The bullet starts at 6 above the target's origin, so a sound placed at its start fails
        // the 2.5 limit, while one on top of the foe or the car's roof still passes.
        EXPECT_LT(at.y, shot.below.y + 2.5f) << "where it struck, not where it left";
    }
}

// Career level 1 with 18 s on its clock; its music player.
MusicIntensity* start_timed_career_level(test::FreshGame& game) {
    GameManager& gm = GameManager::Instance();
    // The manager is a shared instance, so the modes are cleared explicitly rather than taken as
    // another test left them.
    gm.freeMode = gm.survivalMode = gm.fpsMode = false;
    gm.CurrentLevel = 1;
    game.start_gameplay({test::test_level(1, 18)});
    eng::GameObject* music = eng::GameObject::find("SFXController/BGMusic");
    // Null when the music object is absent or has no MusicIntensity; the callers assert on the
    // result before using it.
    return music ? music->get_component<MusicIntensity>() : nullptr;
}

// The level's tracks are made while its first frames are drawn and come in together on the
// second, the track and its layer in step.
TEST(SoundMix, TheLevelMusicComesInOnTheSecondFrameInStep) {
    test::FreshGame game;
    MusicIntensity* music = start_timed_career_level(game);
    ASSERT_TRUE(music && music->base && music->layer);
    EXPECT_FALSE(music->base->is_playing()) << "the first frame waits for no track";
    EXPECT_TRUE(mixer().voices_of("Career").empty());
    game.frames(1);
    EXPECT_TRUE(music->base->is_playing());
    EXPECT_TRUE(music->layer->is_playing());
    EXPECT_EQ(music->base->clip_name(), "Career");
    EXPECT_EQ(music->layer->clip_name(), "CareerIntense");
    EXPECT_FALSE(music->low_time->is_playing()) << "its object is off until time is short";
    EXPECT_EQ(music->low_time->clip_name(), "CareerLowTime");
    game.frames(30);
    // Thirty frames after the start the two playback times may differ by no more than a
    // ten-thousandth of a second, which two sources started on different frames would miss.
    EXPECT_NEAR(music->base->time(), music->layer->time(), 1e-4f);
    const Zorva_GameController& c = game.controller();
    ASSERT_TRUE(c.SFX_Elements.LevelCompleteSFX && c.SFX_Elements.LevelFailedSFX);
    EXPECT_EQ(c.SFX_Elements.LevelCompleteSFX->name(), "LevelComplete");
}

TEST(SoundMix, TheMusicRisesWithAnEnemyCloseAndSettlesWhenItIsGone) {
    test::CombatGame g;
    // Removes the enemies the level came with, so that the one spawned below is the only thing
    // that can raise the layer.
    for (eng::GameObject* e : eng::GameObject::find_objects_with_tag("Enemy"))
        eng::destroy(e);
    auto* music = eng::GameObject::find("SFXController/BGMusic")->get_component<MusicIntensity>();
    ASSERT_TRUE(music);
    const eng::AudioSource* layer = music->layer.get();
    // The layer's volume moves gradually, so each phase waits many frames before it is measured.
    g.frames(300);
    EXPECT_LT(layer->volume(), 0.05f) << "nobody near: the track alone";
    EXPECT_TRUE(layer->is_playing()) << "the layer plays along, silent";
    EXPECT_NEAR(music->base->time(), layer->time(), 1e-3f) << "in step with the track";

    eng::GameObject* foe =
        g.enemy(g.robot->transform().position() + eng::Vector3(5.0f, 0.0f, 0.0f));
    g.frames(150);
    // Together with the next check this is a band: with the track at 0.5, the layer has to lie
    // between 0.4 and 0.5.
    EXPECT_GT(layer->volume(), 0.8f * music->base->volume()) << "an enemy within reach";
    EXPECT_LE(layer->volume(), music->base->volume()) << "never above the track";

    eng::destroy(foe);
    g.frames(600);
    EXPECT_LT(layer->volume(), 0.1f) << "settled again";
}

TEST(SoundMix, TheLowTimeVariantTakesOverWhenTimeIsShortAndEndsWithTheLevel) {
    test::FreshGame game;
    GameManager& gm = GameManager::Instance();
    MusicIntensity* music = start_timed_career_level(game);
    ASSERT_TRUE(music && music->low_time);
    const eng::AudioSource* variant = music->low_time.get();
    // The voices' own volumes: what the music slider and the takeover make of each track.
    auto volume_of = [](const char* clip) {
        // Reads the voice's volume rather than its gain, so what the bus and master do is left
        // out. -1 means no voice at all, which the checks below tell apart from a voice turned
        // down to 0.
        const std::vector<eng::VoiceId> voices = mixer().voices_of(clip);
        return voices.empty() ? -1.0f : mixer().voice_volume(voices.back());
    };
    game.seconds(1.0f);
    EXPECT_EQ(variant->clip_name(), "CareerLowTime") << "the tracks came in on the second frame";
    EXPECT_FALSE(variant->is_playing()) << "time enough: the track plays";
    // The loudness before the takeover is the measure for the variant later. It must be above 0,
    // or the comparison would hold for two silent tracks.
    const float track = volume_of("Career");
    ASSERT_GT(track, 0.0f);

    // In all 4.5 of the 18 seconds have been played, so the takeover falls somewhere between the
    // first second and this point.
    game.seconds(3.5f);  // 14 s left
    EXPECT_TRUE(variant->is_playing());
    EXPECT_FLOAT_EQ(volume_of("CareerLowTime"), track) << "in the track's place, as loud";
    // Exactly 0 and not -1: the voice goes on playing with its volume down, so the track keeps its
    // place.
    EXPECT_EQ(volume_of("Career"), 0.0f) << "the track has given way";
    EXPECT_EQ(volume_of("CareerIntense"), 0.0f);
    EXPECT_TRUE(music->base->is_playing()) << "held in step under it";

    gm.TaskComplete();  // the level is won with 14 s left
    game.frames(1);
    EXPECT_TRUE(mixer().voices_of("CareerLowTime").empty()) << "the variant ends with the level";
    // Here the voice itself is gone, unlike the muted one during the takeover.
    EXPECT_TRUE(mixer().voices_of("Career").empty());
}

TEST(SoundMix, EachSliderReachesItsOwnSoundsAndNoOthers) {
    test::CombatGame g;
    g.frames(1);  // the level's music comes in on its second frame
    Zorva_GameController& c = g.game.controller();
    auto* sounds = g.robot->get_component<RobotSounds>();
    // Effects the robot makes, and the interface's click; the level's music plays throughout.
    const std::vector<const char*> effects = {"FootstepLeft", "Whoosh", "Jump", "Land",
                                              "EnergyBall"};
    // Starts a fresh voice for every effect and for the click, since the helpers judge the newest
    // voice of a clip.
    auto play_all = [&] {
        sounds->LeftFoot();
        sounds->PlaySound("Whoosh");
        sounds->play(sounds->jumpSound);
        g.robot->get_component<JumpEffect>()->Jump_Impact->play();
        g.pc->hadookin_sfx->play();
        c.SFX_Elements.gameplayButtonSFX->play();
    };
    play_all();
    // With the sliders at full the mix must leave the effects untouched. This also proves that all
    // five clips have a voice before a slider moves.
    for (const char* name : effects)
        ASSERT_FLOAT_EQ(mixed_of(name), 1.0f) << name;
    const float music = gain_of("Career");
    const float click = gain_of("ButtonClick");
    ASSERT_GT(music, 0.0f);

    c.buttonMusicSlider->set_value(0.25f);
    // The effects are played again so that the newest voices are ones started under the new
    // setting.
    play_all();
    for (const char* name : effects)
        EXPECT_FLOAT_EQ(mixed_of(name), 0.25f) << name;
    EXPECT_NEAR(gain_of("ButtonClick"), 0.25f * click, 1e-4f);
    EXPECT_FLOAT_EQ(gain_of("Career"), music) << "the effects slider leaves the music alone";

    c.bgMusicSlider->set_value(0.5f);
    // The music is not restarted, so the slider has to reach a voice that is already playing.
    EXPECT_NEAR(gain_of("Career"), 0.5f * music, 1e-4f);
    for (const char* name : effects)
        EXPECT_FLOAT_EQ(mixed_of(name), 0.25f) << name << " and the music slider";
    // The settings are one shared instance, so both volumes go back to full; a later test would
    // otherwise start at 0.25 and 0.5.
    GameSettings::Instance().Set(GameSettings::EffectsVolume, 1.0f);
    GameSettings::Instance().Set(GameSettings::MusicVolume, 1.0f);
}

}  // namespace
