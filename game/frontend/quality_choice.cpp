/*
 * Steps the global quality level on each press and writes its name on a label, which is also
 * filled at start.
 */
#include "game/frontend/quality_choice.hpp"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/render/quality_settings.hpp"
#include "engine/ui/text.hpp"

void QualityChoice::describe(eng::ClassDescriber& d) {
    d.op("NextQuality", &QualityChoice::NextQuality);
}

void QualityChoice::start() {
    show();
}

void QualityChoice::NextQuality() {
    // The remainder wraps the last level to the first: 1 gives 2, and 2 gives 3 % 3 = 0.
    const int next = (static_cast<int>(eng::QualitySettings::level()) + 1) % 3;
    eng::QualitySettings::set_level(static_cast<eng::QualityLevel>(next));
    show();
}

void QualityChoice::show() {
    eng::Text* text = label.get();
    if (text == nullptr)
        return;
    std::string name = eng::QualitySettings::current_name();
    // toupper is undefined for negative values, hence the unsigned char parameter.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    text->text = "QUALITY " + name;
}
