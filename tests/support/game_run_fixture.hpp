#pragma once
// The game run as a program (the binary TALLOMIR_GAME names, defined for the
// suites that run it), headless, in a data folder of the test's own, with
// what it printed and its exit code.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/temp_folder.hpp"

namespace game_run {

struct Outcome {
    int exitCode = -1;
    std::string out, err;
};

inline std::string Contents(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class GameRunTest : public ::testing::Test {
protected:
    const std::filesystem::path& DataDir() const { return folder_.Path(); }

    Outcome Tallomir(const std::vector<std::string>& args) const { return Tallomir(args, DataDir()); }
    Outcome Tallomir(const std::vector<std::string>& args, const std::filesystem::path& dataDir) const {
        std::string command = Quoted(TALLOMIR_GAME) + " --headless --data-dir " + Quoted(dataDir.string());
        for (const std::string& arg : args) command += " " + Quoted(arg);
        const std::filesystem::path out = output_.Path() / "out", err = output_.Path() / "err";
        command += " >" + Quoted(out.string()) + " 2>" + Quoted(err.string());
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Contents(out), Contents(err)};
    }

private:
    // The test's own arguments hold no quote of their own.
    static std::string Quoted(const std::string& text) { return "'" + text + "'"; }

    rt::testing::TempFolder folder_{"game-run"};
    rt::testing::TempFolder output_{"game-run-output"};
};

}  // namespace game_run
