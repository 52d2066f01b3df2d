/*
 * Each time it is enabled, it applies the first preset whose name matches exactly; an unknown name
 * is logged and no preset is applied.
 */
#include "game/camera/sky_setup.hpp"

#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/platform/log.hpp"
#include "game/content/sky_presets.hpp"

void SkySetup::describe(eng::ClassDescriber& d) {
    d.field("Preset", &SkySetup::Preset);
}

void SkySetup::on_enable() {
    for (const SkyPreset& p : sky_presets())
        if (p.name == Preset) {
            apply_sky_preset(p);
            return;
        }
    eng::log::errorf("SkySetup on {}: no sky preset named '{}'", game_object().path(), Preset);
}
