#pragma once
// How much the renderer draws: low lights per vertex with round blob shadows and no
// multisampling (software rasterisers); medium adds the sun's shadow map (one filtered tap a
// pixel); high lights per pixel (highlights, smooth point-light falloff) with a sharper, wider
// shadow map of nine taps and 4x multisampling. (Multisampling costs a software rasteriser more
// than the shadows do, so only high has it.)
// The choice is kept in the preferences ("QualityLevel" 0..2); until one is made, the renderer
// picks a default from its GL renderer string.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class QualityLevel { low = 0, medium = 1, high = 2 };

struct QualityProfile {
    bool per_pixel_lighting;
    bool shadow_map;
    int shadow_resolution;  // texels per side
    float shadow_distance;  // metres from the camera the shadow map covers
    int msaa_samples;       // 0 off
    bool blob_shadows;
};

class QualitySettings {
  public:
    // The level in use: a run's override, else the stored choice, else the default the
    // renderer set, else medium.
    static QualityLevel level();
    // Chooses and stores the level (saved with the preferences).
    static void set_level(QualityLevel level);
    // Uses `level` for this run only, leaving the stored choice alone (the --quality flag).
    static void override_level(std::optional<QualityLevel> level);
    // The renderer's default for when nothing is chosen: low on software rasterisers.
    static void set_default_for_renderer(std::string_view gl_renderer);
    static bool is_software_renderer(std::string_view gl_renderer);

    static const QualityProfile& profile(QualityLevel level);
    static const QualityProfile& current() { return profile(level()); }

    static std::optional<QualityLevel> parse(std::string_view name);  // "low", "medium", "high"
    static std::string_view name(QualityLevel level);
    // For display, by level: "Low", "Medium", "High"; and the one in use.
    static const std::vector<std::string>& names();
    static const std::string& current_name();
    // Forgets the override, the default and the cached stored value (tests).
    static void reset();
};

}  // namespace eng
