#pragma once
// The help dialog's two pages in its box: CONTROLS, a table of every control (the authored help
// rows with the keys and controller inputs bound now, Zorva_HelpControls) and MODES, with a tab
// for each at the top. The controls page shows first.

namespace eng {
class AudioSource;
class GameObject;
}  // namespace eng

void build_help_pages(eng::GameObject* box, eng::AudioSource& click);
