#pragma once
// Unset editor references of one component, each reported once: the game goes on without the
// step that needs it, and the log is not flooded frame after frame.
#include <string>
#include <string_view>
#include <vector>

class InspectorChecks {
  public:
    // True when `present`; otherwise logs "<component>: <field> is not set in the inspector !"
    // the first time this field is found missing.
    bool require(bool present, std::string_view component, std::string_view field);

  private:
    std::vector<std::string> reported_;
};
