#pragma once
// The renderer's quality levels by name and the one in use. The GL renderer has a single look
// (per-vertex light and fog, as mobile shaders do), so there is one level until it grows more.
#include <string>
#include <vector>

namespace eng {

class QualitySettings {
  public:
    static const std::vector<std::string>& names() {
        static const std::vector<std::string> levels = {"Standard"};
        return levels;
    }
    static int level() { return 0; }
    static const std::string& current_name() { return names()[static_cast<std::size_t>(level())]; }
};

}  // namespace eng
