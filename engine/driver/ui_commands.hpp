#pragma once

namespace eng {

// `ui` (every active interface element) and `click` (a press as a pointer would make it).
void register_ui_commands();

}  // namespace eng
