// The record's upload request: the URL the endpoint receives, and when none is sent.
#include "data/record_upload.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config_server/config_server.hpp"
#include "platform/system/log.hpp"
#include "platform/net/url_encoding.hpp"
#include "platform/system/system_info.hpp"
#include "platform/net/web.hpp"
#include "platform/core/world.hpp"
#include "stored_record_fixture.hpp"

namespace data::testing {
namespace {

// Turns each % and its two hex digits into one byte, so "%2B" becomes "+", and copies everything
// else. An escape cut short at the end is copied as it stands. A bare "+" stays "+" and is not
// read as a space.
std::string PercentDecode(std::string_view text) {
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

// Collects six bits per character and takes out a byte whenever eight are there. "YQ==" gives 24
// and 16, twelve bits worth 1552; shifted right by 4 that is 97, the letter "a", and the four
// left-over bits are dropped. The text must hold only characters of the alphabet, then padding.
std::string Base64Decode(std::string_view text) {
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string bytes;
    unsigned bits = 0;
    int count = 0;
    for (char c : text) {
        if (c == '=') break;
        bits = (bits << 6) | static_cast<unsigned>(alphabet.find(c));
        count += 6;
        if (count >= 8) {
            count -= 8;
            // Bits already used stay in the number above the new ones, so the mask is needed to
            // keep just this byte.
            bytes += static_cast<char>((bits >> count) & 0xFF);
        }
    }
    return bytes;
}

/// The value of one query key of a URL, still encoded.
std::string QueryValue(const std::string& url, const std::string& key) {
    // The search starts at the question mark because the path contains the word gamedata too.
    const std::size_t start = url.find(key + "=", url.find('?'));
    if (start == std::string::npos) return "";
    const std::size_t valueStart = start + key.size() + 1;
    // For the last value find returns npos; the count is then still far larger than the text left,
    // and substr stops at the end.
    return url.substr(valueStart, url.find('&', valueStart) - valueStart);
}

TEST(RecordUploadUrl, PercentEncodesTheBase64OfTheRecord) {
    // "~~~???a" is "fn5+Pz8/YQ==" in Base64: every character a query value must not carry bare.
    EXPECT_EQ(BuildUploadUrl("http://records.example/api/", "0123abcd", "Linux", "~~~???a"),
              "http://records.example/api/gameapp/orlimbo/gamedata?uuid=0123abcd&platform=Linux"
              "&gamedata=fn5%2BPz8%2FYQ%3D%3D");
}

// The root has no slash at its end, so one must be put in before the path. An empty record still
// leaves the gamedata key in place.
TEST(RecordUploadUrl, GivesTheRootItsClosingSlash) {
    EXPECT_EQ(BuildUploadUrl("http://127.0.0.1:8080", "id", "Android", ""),
              "http://127.0.0.1:8080/gameapp/orlimbo/gamedata?uuid=id&platform=Android&gamedata=");
}

TEST(RecordUploadUrl, EncodesEveryValueSoOddTextCannotBreakTheQuery) {
    // Left bare, the "&" would end the uuid early and "b=c" would read as a key of its own.
    // Decoding the values must give back the very text passed in.
    const std::string url = BuildUploadUrl("http://h/", "a&b=c", "Some Platform", "{}");
    EXPECT_EQ(PercentDecode(QueryValue(url, "uuid")), "a&b=c");
    EXPECT_EQ(PercentDecode(QueryValue(url, "platform")), "Some Platform");
}

using RecordUploaderTest = StoredRecordTest;

TEST_F(RecordUploaderTest, SendsTheRecordAsItStandsToTheEndpoint) {
    StartNewPlayer();
    record_.userData.gold = *Quorvane::BigAmount::Parse("98765432109876543210987654321");
    // Taken before the upload and before gold is changed, so it is the state the request has to
    // carry.
    const std::string json = record_.UploadJson();
    // The endpoint is read from the store, so it must be set before Upload. The world is never run
    // in this test; only the request's URL is examined.
    store_.SetString(RecordUploader::kEndpointSettingKey, "http://127.0.0.1:9/");
    rt::World world;
    RecordUploader uploader(world);

    const auto request = uploader.Upload(record_, store_);
    record_.userData.gold = 0;  // later changes do not reach the upload

    ASSERT_NE(request, nullptr);
    const std::string& url = request->Url();
    EXPECT_TRUE(url.starts_with("http://127.0.0.1:9/gameapp/orlimbo/gamedata?uuid=" + record_.user_uuid + "&"));
    EXPECT_EQ(QueryValue(url, "platform"), rt::SystemInfo::PlatformName());
    // The encodings come off in reverse order: percent escapes first, then Base64.
    EXPECT_EQ(Base64Decode(PercentDecode(QueryValue(url, "gamedata"))), json);
}

TEST_F(RecordUploaderTest, AStandardServerReceivesTheRecordIntact) {
    StartNewPlayer();
    record_.userData.gold = *Quorvane::BigAmount::Parse("1230000000000000000000000000000007");
    const std::string base64 = rt::Base64Encode(record_.UploadJson());
    tools::ConfigServer server(folder_.Path());
    ASSERT_TRUE(server.Start());
    // Stored only once the server has started, so that the uploader is pointed at a running
    // endpoint.
    store_.SetString(RecordUploader::kEndpointSettingKey, server.RootUrl());
    rt::World world;
    RecordUploader uploader(world);

    const auto request = uploader.Upload(record_, store_);
    ASSERT_NE(request, nullptr);
    // The request completes while the world runs, so its result may be read only after this
    // returns true.
    ASSERT_TRUE(world.RunUntil([&] { return request->Done(); }, 100000));

    EXPECT_TRUE(request->Succeeded()) << request->Error();
    const std::vector<tools::Upload> uploads = server.Uploads();
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0].uuid, record_.user_uuid);
    EXPECT_EQ(uploads[0].platform, rt::SystemInfo::PlatformName());
    // The server has undone the percent encoding, so the value is the plain Base64 again. A "+"
    // turned into a space on the way would show here.
    EXPECT_EQ(uploads[0].gamedata, base64);
}

TEST_F(RecordUploaderTest, WithoutAnEndpointNothingIsSentAndThatIsSaidOnce) {
    StartNewPlayer();
    std::vector<std::string> infoLines;
    // Setting a sink returns the previous one, which is kept to be put back. Only Info lines are
    // collected, so lines of other levels don't disturb the count.
    rt::Log::Sink previous = rt::Log::SetSink([&](rt::LogLevel level, std::string_view line) {
        if (level == rt::LogLevel::Info) infoLines.emplace_back(line);
    });
    rt::World world;
    RecordUploader uploader(world);
    EXPECT_EQ(uploader.Upload(record_, store_), nullptr);
    // The same uploader is used again: it still returns null but must not log a second line.
    EXPECT_EQ(uploader.Upload(record_, store_), nullptr);
    // The lambda holds a reference to infoLines, so it has to be replaced before that vector goes
    // out of scope.
    rt::Log::SetSink(std::move(previous));
    EXPECT_EQ(infoLines.size(), 1u);
}

}  // namespace
}  // namespace data::testing
