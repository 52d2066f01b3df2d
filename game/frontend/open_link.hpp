#pragma once
// Opens an address outside the game for a press (rate us, more games, the policies, a promoted
// game); when the device refuses it (no handler, an address the settings left empty) the toast
// says so. True when the address was handed over.
#include <string>

bool OpenLink(const std::string& url);
