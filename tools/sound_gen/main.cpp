// tallomir-sound-gen: synthesises every sound the game ships into a folder,
// the same bytes on every run.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "sound_catalogue.hpp"
#include "wav_file.hpp"

int main(int argc, char** argv) {
    CLI::App app{"Synthesises the game's sound effects and music as WAV files."};
    std::filesystem::path folder;
    app.add_option("folder", folder, "Where to write them (the game reads assets/sounds)")->required();
    CLI11_PARSE(app, argc, argv);

    std::error_code error;
    // A folder that already exists is no error. The code is not looked at here, so a folder that
    // could not be made shows when the first file fails to open.
    std::filesystem::create_directories(folder, error);
    for (const sound_gen::CatalogueEntry& entry : sound_gen::Catalogue()) {
        sound_gen::Sound sound = entry.make();
        sound_gen::Normalize(sound, entry.peak);
        // A looping sound keeps its end as it is, since a fade would leave a dip each time it came
        // round.
        if (!sound.loops) sound_gen::FadeOut(sound, 0.01);
        const std::filesystem::path file = folder / entry.file;
        if (!sound_gen::WriteWav(file, sound)) {
            // Stops at the first failure, and files already written stay.
            std::fprintf(stderr, "Could not write %s\n", file.string().c_str());
            return 1;
        }
        std::printf("%-22s %5.2f s\n", std::string(entry.file).c_str(), sound.Seconds());
    }
    return 0;
}
