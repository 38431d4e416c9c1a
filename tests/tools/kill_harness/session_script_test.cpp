// The sessions the harness plays are ones the game takes: their scripts and
// command lines pass the game's own command-line reader, which checks the
// --input script whole, so a step renamed into a bad path or moved out of
// order fails here rather than in every trial of the harness's run.
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "app/command_line.hpp"
#include "kill_harness/session_script.hpp"
#include "support/temp_folder.hpp"

namespace {

using namespace kill_harness;

TEST(SessionScriptTest, TheGameTakesTheScriptsAndTheCommandLines) {
    const rt::testing::TempFolder folder{"kill-session-script"};
    for (const Session& session : {WholeSession(), Restart()}) {
        if (!session.steps.empty()) {
            EXPECT_LT(session.steps.back().frame, session.frames) << "the last step runs";
        }
        const std::filesystem::path script = folder.Path() / "session.jsonl";
        std::ofstream(script) << ScriptText(session);
        std::vector<std::string> words{"tallomir"};
        for (const std::string& word : GameArguments((folder.Path() / "data").string(), script.string(), session)) {
            words.push_back(word);
        }
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        const CommandLine command = ReadCommandLine(static_cast<int>(argv.size()), argv.data());
        EXPECT_TRUE(command.options) << command.message;
    }
}

}  // namespace
