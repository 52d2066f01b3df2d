// Cost of parsing interface markup as its size grows: nested tags, tags never closed, and '<'
// without a '>' must all stay linear in the length of the text.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/ui/rich_text.hpp"

namespace {

// Appends whole pieces until the text holds at least `bytes`, so it may run over by less than one
// piece. An empty `piece` would never end the loop for a positive size.
std::string repeated(const std::string& piece, std::int64_t bytes) {
    std::string s;
    while (static_cast<std::int64_t>(s.size()) < bytes)
        s += piece;
    return s;
}

void rich_text_nested_bold(benchmark::State& state) {
    const std::string text = repeated("<b>x", state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(eng::parse_rich_text(text, eng::colors::white));
    // Bytes per second makes the growth visible: it stays roughly level while the parse is linear
    // and falls with size if it is not.
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(rich_text_nested_bold)->RangeMultiplier(8)->Range(1 << 10, 1 << 19);

void rich_text_nested_colours_closed(benchmark::State& state) {
    const std::string half = repeated("<color=red><b>x", state.range(0) / 2);
    // The halves match in bytes, not in tags: at 1024, 35 opening pieces of 15 bytes meet 43
    // closing ones of 12, so the last closers have nothing left to close.
    const std::string text = half + repeated("</b></color>", state.range(0) / 2);
    for (auto _ : state)
        benchmark::DoNotOptimize(eng::parse_rich_text(text, eng::colors::white));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(rich_text_nested_colours_closed)->RangeMultiplier(8)->Range(1 << 10, 1 << 19);

void rich_text_unclosed_brackets(benchmark::State& state) {
    // With the one '>' at the very end, a separate search from each '<' would cross the rest of
    // the text: about half a million steps for 1024 brackets.
    const std::string text = repeated("<", state.range(0)) + ">";
    for (auto _ : state)
        benchmark::DoNotOptimize(eng::parse_rich_text(text, eng::colors::white));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(rich_text_unclosed_brackets)->RangeMultiplier(8)->Range(1 << 10, 1 << 19);

}  // namespace
