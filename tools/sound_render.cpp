// Renders one of the game's sounds to a WAV file, to listen to a description while writing it:
//   sound_render effect|music NAME OUT.wav [--assets DIR]
#include <cstdio>
#include <fstream>
#include <string>

#include "engine/platform/log.hpp"
#include "engine/platform/resources.hpp"
#include "game/content/sound_bank.hpp"

int main(int argc, char** argv) {
    if (argc != 4 && !(argc == 6 && std::string(argv[4]) == "--assets")) {
        std::fprintf(stderr, "usage: sound_render effect|music NAME OUT.wav [--assets DIR]\n");
        return 2;
    }
    const std::string kind = argv[1];
    if (kind != "effect" && kind != "music") {
        std::fprintf(stderr, "sound_render: the kind is \"effect\" or \"music\", not \"%s\"\n",
                     kind.c_str());
        return 2;
    }
    eng::Resources::set_root(argc == 6 ? argv[5] : "assets");
    const eng::AudioClipPtr clip = kind == "effect" ? game_sound(argv[2]) : game_music(argv[2]);
    if (!clip)
        return 1;
    std::ofstream out(argv[3], std::ios::binary);
    out << clip->encode_wav();
    if (!out.flush()) {
        std::fprintf(stderr, "sound_render: cannot write %s\n", argv[3]);
        return 1;
    }
    eng::log::infof("{}: {:.2f} s at {} Hz", argv[3], clip->length(), clip->sample_rate());
    return 0;
}
