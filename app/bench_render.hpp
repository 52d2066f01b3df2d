#pragma once
// "gameplay-render-collect": the busy gameplay scene of "gameplay-enemies" (career level 1, fifty
// enemies chasing the running robot) with a render backend that only collects: each frame every
// camera's view is turned into its draw lists as the window's renderer would, and nothing is
// drawn. The line adds the collect's own median and 95th percentile per frame (microseconds, all
// cameras) and how many draw items and renderers the views held in the last frame.
#include "app/bench.hpp"

BenchScenario gameplay_render_collect_bench();
