/*
 * Reads settings through the current world's render system, so worlds never share them.
 */
#include "engine/render/render_settings.hpp"

#include "engine/render/render_system.hpp"

namespace eng {

RenderSettings& RenderSettings::current() {
    return RenderSystem::current().settings;
}

}  // namespace eng
