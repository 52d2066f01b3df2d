#pragma once
// "gameplay-render-collect": the busy gameplay scene of "gameplay-enemies" (career level 1, fifty
// enemies chasing the running robot), headless, with what the window's renderer does before it
// draws done each frame after every late update: the frame's records prepared from the
// components (render-instance slots brought up to date, cameras, lights, trails, particles) and
// every camera's view collected into its draw lists. The line adds that work's median and 95th
// percentile per frame (microseconds) and how many draw items and renderers the views held in
// the last frame.
#include "app/bench.hpp"

BenchScenario gameplay_render_collect_bench();
