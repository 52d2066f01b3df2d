// WAV files: decoded or refused; what is decoded encodes and decodes again.
#include <cstdlib>

#include "engine/audio/audio_clip.hpp"
#include "tests/fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::scratch();
    auto clip = eng::AudioClip::decode_wav("fuzz.wav", fuzz::bytes(data, size));
    if (!clip)
        return 0;
    auto again = eng::AudioClip::decode_wav("again.wav", clip->encode_wav());
    if (!again || again->frames() != clip->frames() || again->sample_rate() != clip->sample_rate())
        std::abort();
    return 0;
}
