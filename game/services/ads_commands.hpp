#pragma once

// Driver commands of advertising: "ads" (network behaviour), "ads_state", "ad_finish", "ad_close".
void register_ads_commands();
