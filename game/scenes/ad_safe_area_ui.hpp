#pragma once
// The ad-aware safe area in a scene: the scene's AdSafeAreaManager and an AdSafeArea on each
// full-screen panel of its canvases (a child stretched over a root canvas that is not itself a
// picture: backgrounds keep covering the whole screen). Called last by a scene builder.
void place_ad_safe_area();
