// The configuration server's uploads file: every upload becomes one JSON line
// from which its exact bytes can be read back, UTF-8 or not.
#include "config_server/upload_log.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

#include "config_server/config_server.hpp"
#include "platform/core/world.hpp"
#include "platform/net/web.hpp"
#include "support/temp_folder.hpp"

namespace tools {
namespace {

using nlohmann::json;
using rt::testing::TempFolder;

// Turns each %XX into the byte it names and copies the rest, so "ab%FF" gives the three bytes a, b
// and 0xFF. An escape cut short at the end of the text is copied as it stands. stoi throws if the
// two characters do not begin as a hex number.
std::string PercentDecoded(std::string_view text) {
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            decoded += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

// What a reader of the file gets back for one query key.
std::string Recovered(const json& line, const std::string& key) {
    // The escaped value wins where there is one, because the plain field then holds replacement
    // characters in place of the bad bytes.
    if (line.contains("percentEncoded") && line["percentEncoded"].contains(key)) {
        return PercentDecoded(line["percentEncoded"][key].get<std::string>());
    }
    return line[key].get<std::string>();
}

// A line that is not valid JSON makes json::parse throw, which fails the test before a field is
// compared.
void ExpectRecovers(const std::string& written, const Upload& upload) {
    const json line = json::parse(written);
    EXPECT_EQ(Recovered(line, "uuid"), upload.uuid);
    EXPECT_EQ(Recovered(line, "platform"), upload.platform);
    EXPECT_EQ(Recovered(line, "gamedata"), upload.gamedata);
}

struct UploadCase {
    const char* what;
    Upload upload;
};
void PrintTo(const UploadCase& each, std::ostream* out) { *out << each.what; }

class UploadLineTest : public ::testing::TestWithParam<UploadCase> {};

TEST_P(UploadLineTest, GivesBackTheExactBytes) { ExpectRecovers(UploadLine(GetParam().upload), GetParam().upload); }

// "%41" and "%FF" here are literal text and must come back as three characters, not as one byte.
// The bad values cover a lone 0xFF, a three-byte character missing its last byte, a lead byte
// followed by "(", and an overlong form.
INSTANTIATE_TEST_SUITE_P(
    Values, UploadLineTest,
    ::testing::Values(UploadCase{"Utf8", {"0123abcd", "Linux", "eyJnb2xkIjoxfQ=="}},
                      UploadCase{"Empty", {"", "", ""}},
                      UploadCase{"LoneByte", {"ab\xff", "Linux", "x"}},
                      UploadCase{"CutCharacter", {"id", "Linux", "gold \xe9\x80"}},
                      UploadCase{"PercentAndControls", {"id", "%41\n\t\x7f", "\xc3\x28%FF"}},
                      UploadCase{"EveryValue", {"\x80", "\xfe", "\xc0\xaf"}}),
    [](const ::testing::TestParamInfo<UploadCase>& param) { return std::string(param.param.what); });

// Compares the whole line, so it also fixes the key order and that no percentEncoded object
// appears when each value is valid UTF-8.
TEST(UploadLine, KeepsTheLineOfAUtf8UploadAsItWas) {
    EXPECT_EQ(UploadLine({"ok", "win", "速"}), R"({"gamedata":"速","platform":"win","uuid":"ok"})");
}

TEST(UploadLine, ShowsBadBytesAsReplacementsBesideTheExactValue) {
    // The expected text is split because a raw string does not process escapes: the middle piece
    // is the three bytes of U+FFFD.
    EXPECT_EQ(UploadLine({"ab\xff", "win", "x"}),
              R"({"gamedata":"x","percentEncoded":{"uuid":"ab%FF"},"platform":"win","uuid":"ab)"
              "\xef\xbf\xbd"
              R"("})");
}

TEST(UploadLog, RecordsAnUploadWhoseQueryIsNotUtf8) {
    const TempFolder folder("upload-log");
    const std::filesystem::path file = folder.Path() / "uploads.jsonl";
    ConfigServer server(folder.Path());
    UploadLog log(file);
    ASSERT_TRUE(log.IsOpen());
    server.SetUploadListener([&log](const Upload& upload) { log.Append(upload); });
    ASSERT_TRUE(server.Start());

    rt::World world;
    const auto request = rt::Web::Of(world).Get(
        server.RootUrl() + "gameapp/orlimbo/gamedata?uuid=ab%FF&platform=win&gamedata=%E9%80x", 5);
    ASSERT_TRUE(world.RunUntil([&] { return request->Done(); }, 100000));
    EXPECT_TRUE(request->Succeeded()) << request->Error();
    // Stops the server before the file is read and while log, which the listener holds by
    // reference, still exists.
    server.Stop();

    std::ifstream written(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(written, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 1u);
    ExpectRecovers(lines[0], {"ab\xff", "win", "\xe9\x80x"});
}

}  // namespace
}  // namespace tools
