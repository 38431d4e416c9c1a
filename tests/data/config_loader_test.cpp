// The start-up load of the six tables against a real configuration server on
// the loopback interface, with a temporary cache and packed folder. Every table
// is a copy of the shipped one with a marker number in one cell, so each test
// can tell where a table came from.
#include "data/config_loader.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "config_server/config_server.hpp"
#include "data/config_tables.hpp"
#include "data/table_texts.hpp"
#include "platform/system/assets.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/system/log.hpp"
#include "platform/system/system_info.hpp"
#include "platform/system/text_file.hpp"
#include "platform/core/world.hpp"
#include "support/scoped_env.hpp"
#include "support/scoped_sandbox.hpp"
#include "support/temp_folder.hpp"

namespace {

using namespace std::chrono_literals;

// A test puts tables in up to three places, the packed folder, the cache and the served folder,
// each set with its own marker, then runs one start of the loader through StartGame. Sources tells
// where the loader says each table came from and Markers what was really loaded, so the two check
// each other. The files left in the cache matter as much, above all its version: it moves on only
// when the whole set has arrived, and while it differs from the server's the next start downloads
// again.
constexpr int kPacked = 1;
constexpr int kCached = 2;
constexpr int kServed = 3;
constexpr const char* kVersion = "1.2.0";
// The path below the server's root, without a leading slash, in the form the server lists its
// requests. It has to agree with the platform folder and version that Source gives.
const std::string kFolder = std::string("gameconfig/001kestavel/win/") + kVersion + "/";

/// The column of the first row that carries the marker: one where any small positive number is valid.
std::string_view MarkerColumn(TableKind kind) {
    switch (kind) {
        case TableKind::Level: return "diamond";
        case TableKind::Car: return "reward";
        case TableKind::Base: return "initDiamond";
        case TableKind::Rand: return "weight";
        case TableKind::Lan: return "en";
        case TableKind::Shop: return "diamond";
    }
    // Reached by none of the six kinds; it is there for the compiler, as is the 0 at the end of
    // MarkerOf.
    return "";
}

/// The shipped table with the marker in its first row.
std::string TableText(TableKind kind, int marker) {
    // Row 0 is the first row below the header. The edit also tells where the cell stands, which is
    // not needed here.
    return table_texts::WithCell(table_texts::Shipped(kind), 0, MarkerColumn(kind), std::to_string(marker)).text;
}

/// The marker of the table as loaded; 0 when the table is empty.
int MarkerOf(const ConfigTables& tables, TableKind kind) {
    switch (kind) {
        case TableKind::Level: return tables.levels.empty() ? 0 : tables.levels.front().diamond;
        case TableKind::Car: return tables.cars.empty() ? 0 : tables.cars.front().reward;
        // The base configuration is one record and not a list, so it has no empty case of its own.
        case TableKind::Base: return tables.baseConfig.initDiamond;
        case TableKind::Rand: return tables.randDatas.empty() ? 0 : tables.randDatas.front().weight;
        // The text table holds strings, so its marker is read back as a number; a first text that
        // is not one would make stoi throw.
        case TableKind::Lan: return tables.lans.empty() ? 0 : std::stoi(tables.lans.front().en);
        case TableKind::Shop: return tables.shops.empty() ? 0 : tables.shops.front().diamond;
    }
    return 0;
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    // Binary mode keeps line ends as they are on every platform, so that cached files can be
    // compared with the served text byte for byte.
    std::ofstream(path, std::ios::binary) << text;
}

void WriteTables(const std::filesystem::path& folder, int marker) {
    for (TableKind kind : kAllTables) WriteFile(folder / TableFileName(kind), TableText(kind, marker));
}

// A missing file reads as a text no table or version has, so a comparison fails with a clear
// message and needs no check for existence.
std::string ReadFile(const std::filesystem::path& path) { return rt::ReadTextFile(path).value_or("<missing>"); }

/// Every line logged while it lives, whatever its level.
class LoggedLines {
public:
    // The sink is replaced while previous_ is being initialised, and lines may arrive from then
    // on; lines_ is declared above it and so already exists.
    LoggedLines()
        : previous_(rt::Log::SetSink([this](rt::LogLevel, std::string_view line) { lines_.emplace_back(line); })) {}
    ~LoggedLines() { rt::Log::SetSink(std::move(previous_)); }
    // The sink holds this object's address, so a copy would leave the log writing to the original.
    LoggedLines(const LoggedLines&) = delete;
    LoggedLines& operator=(const LoggedLines&) = delete;

    /// Whether one line holds both pieces of text.
    bool Has(std::string_view piece, std::string_view otherPiece = {}) const {
        for (const std::string& line : lines_) {
            // An empty second piece is found in every line, so with one argument only the first
            // counts. Two pieces have to meet in the same line, which ties a message to its URL.
            if (line.find(piece) != std::string::npos && line.find(otherPiece) != std::string::npos) return true;
        }
        return false;
    }
    std::string All() const {
        std::string all;
        for (const std::string& line : lines_) all += line + "\n";
        return all;
    }

private:
    std::vector<std::string> lines_;
    rt::Log::Sink previous_;
};

/// One start of the game: its tables, its loader and the progress it reported.
struct GameStart {
    explicit GameStart(ConfigSource source) : loader(tables, std::move(source)) {}

    // Declared before the loader, which is handed these tables when it is built.
    ConfigTables tables;
    ConfigLoader loader;
    std::vector<float> progress;

    // In the order of kAllTables, which the expected lists below follow: level, car, base, rand,
    // lan, shop.
    std::vector<TableSource> Sources() const {
        std::vector<TableSource> sources;
        for (TableKind kind : kAllTables) sources.push_back(loader.SourceOf(kind));
        return sources;
    }
    std::vector<int> Markers() const {
        std::vector<int> markers;
        for (TableKind kind : kAllTables) markers.push_back(MarkerOf(tables, kind));
        return markers;
    }
};

class ConfigLoaderTest : public ::testing::Test {
protected:
    ConfigLoaderTest() {
        rt::Assets::SetRoot(packed.Path());
        WriteTables(packed.Path() / "data", kPacked);
        server.Start();
    }
    // The asset root is shared by the whole process, so it is put back for the tests that follow.
    ~ConfigLoaderTest() override { rt::Assets::SetRoot(std::nullopt); }

    ConfigSource Source() const { return {server.RootUrl(), "win/", kVersion, cacheFolder}; }
    std::filesystem::path ServedFile(std::string_view name) const { return served.Path() / kFolder / name; }
    // Writes the version and all six tables, so a second call also mends any served file a test
    // has broken. A test breaks its file after this call, not before.
    void Serve(const std::string& version, int marker) {
        WriteFile(ServedFile("version"), version);
        WriteTables(served.Path() / kFolder, marker);
    }
    void Cache(const std::string& version, int marker) {
        WriteFile(cacheFolder / "version", version);
        WriteTables(cacheFolder, marker);
    }

    /// Runs the loader to its end in a world paced like a real frame loop.
    std::unique_ptr<GameStart> StartGame(ConfigSource source) {
        // On the heap, because the progress callback holds a reference into it and the result
        // outlives this function, while the world ends here.
        auto start = std::make_unique<GameStart>(std::move(source));
        rt::World world;
        auto& owner = world.CreateObject("DataManager").AddComponent<rt::Behaviour>();
        owner.StartRoutine(start->loader.Run(world, [&progress = start->progress](float p) { progress.push_back(p); }));
        const bool finished = world.RunUntil(
            [&] {
                if (start->loader.Finished()) return true;
                // The downloads take real time but frames do not. With a millisecond's sleep the
                // 10000 frames last ten seconds or more; without it they could run out before the
                // server has answered.
                std::this_thread::sleep_for(1ms);
                return false;
            },
            10000);
        EXPECT_TRUE(finished);
        return start;
    }
    std::unique_ptr<GameStart> StartGame() { return StartGame(Source()); }

    /// The paths asked of the server from the given count of earlier requests on, sorted:
    /// the tables are asked for side by side, so they arrive in any order.
    std::vector<std::string> RequestedSince(std::size_t earlier = 0) const {
        // The server keeps its list over all starts of a test, so a second start is looked at by
        // skipping the count taken before it.
        const auto all = server.RequestedPaths();
        std::vector<std::string> paths(all.begin() + static_cast<std::ptrdiff_t>(earlier), all.end());
        std::ranges::sort(paths);
        return paths;
    }
    static std::vector<std::string> TablePaths() {
        std::vector<std::string> paths;
        for (TableKind kind : kAllTables) paths.push_back(kFolder + std::string(TableFileName(kind)));
        return paths;
    }
    // Sorted, to match RequestedSince. TablePaths stays in table order, as it is compared with no
    // list of requests.
    static std::vector<std::string> AllPaths() {
        std::vector<std::string> paths = TablePaths();
        paths.push_back(kFolder + "version");
        std::ranges::sort(paths);
        return paths;
    }
    static std::vector<int> Each(int marker) { return std::vector<int>(kAllTables.size(), marker); }
    static std::vector<TableSource> Each(TableSource source) {
        return std::vector<TableSource>(kAllTables.size(), source);
    }

    // Unset for the test, so that a value from the developer's shell cannot decide which packed
    // tables are read.
    rt::testing::ScopedEnv noAssetsOverride{"TALLOMIR_ASSETS", std::nullopt};
    rt::testing::TempFolder packed{"packed"};
    rt::testing::TempFolder cacheRoot{"cache"};
    rt::testing::TempFolder served{"served"};
    // Built from the folder above it, so the order of these two matters. The folder is not created
    // here; a test without a cache starts with none at all.
    const std::filesystem::path cacheFolder = cacheRoot.Path() / kVersion;
    tools::ConfigServer server{served.Path()};
    LoggedLines log;
};

TEST_F(ConfigLoaderTest, FirstStartWithoutNetworkUsesThePackedCopies) {
    // Taken before the server stops, so that the loader is sent to an address that has just gone
    // quiet.
    const ConfigSource source = Source();
    server.Stop();

    const auto start = StartGame(source);

    EXPECT_EQ(start->Sources(), Each(TableSource::Packed));
    EXPECT_EQ(start->Markers(), Each(kPacked));
    // 0 stands for no version learnt from the server.
    EXPECT_EQ(start->loader.ServerVersion(), 0);
    EXPECT_FALSE(start->loader.AllDownloadsSucceeded());
    EXPECT_TRUE(std::filesystem::is_directory(cacheFolder));
    // The cache folder is made but gets no version, so nothing claims to be current and the next
    // start will ask for the tables again.
    EXPECT_FALSE(std::filesystem::exists(cacheFolder / "version"));
    EXPECT_TRUE(log.Has(source.FolderUrl() + "version")) << log.All();
    // 0.2 comes first and then a tenth more for each of the six tables, up to 0.8. The steps are
    // the same when no download succeeds.
    EXPECT_EQ(start->progress, (std::vector<float>{0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f}));
}

TEST_F(ConfigLoaderTest, ACurrentCacheIsReadWithoutDownloadingTables) {
    Serve("5", kServed);
    Cache("5", kCached);

    const auto start = StartGame();

    // Both versions are 5, so the version is the only file asked for and the served tables stay
    // unread.
    EXPECT_EQ(RequestedSince(), std::vector<std::string>{kFolder + "version"});
    EXPECT_EQ(start->Sources(), Each(TableSource::Cache));
    EXPECT_EQ(start->Markers(), Each(kCached));
    EXPECT_EQ(start->loader.ClientVersion(), 5);
    EXPECT_EQ(start->loader.ServerVersion(), 5);
    EXPECT_TRUE(start->loader.AllDownloadsSucceeded());
}

TEST_F(ConfigLoaderTest, APartlyFailedUpdateKeepsWhatArrivedAndIsRetriedNextStart) {
    // The blank and the line end around the number are accepted, and the version reads as 6.
    Serve(" 6\r\n", kServed);
    Cache("5", kCached);
    server.FailPath(kFolder + "shop.csv", 500);

    const auto first = StartGame();

    EXPECT_EQ(RequestedSince(), AllPaths());
    EXPECT_EQ(first->Sources(), (std::vector<TableSource>{TableSource::Server, TableSource::Server, TableSource::Server,
                                                           TableSource::Server, TableSource::Server, TableSource::Cache}));
    EXPECT_EQ(first->Markers(), (std::vector<int>{kServed, kServed, kServed, kServed, kServed, kCached}));
    EXPECT_EQ(first->loader.ServerVersion(), 6);
    EXPECT_FALSE(first->loader.AllDownloadsSucceeded());
    for (TableKind kind : {TableKind::Level, TableKind::Car, TableKind::Base, TableKind::Rand, TableKind::Lan}) {
        EXPECT_EQ(ReadFile(cacheFolder / TableFileName(kind)), TableText(kind, kServed)) << TableFileName(kind);
    }
    EXPECT_EQ(ReadFile(cacheFolder / "shop.csv"), TableText(TableKind::Shop, kCached));
    // The five new tables are kept, but the version stays at 5. Had it moved to 6, the next start
    // would find the versions equal and keep the old shop table for good.
    EXPECT_EQ(ReadFile(cacheFolder / "version"), "5");
    EXPECT_TRUE(log.Has(Source().FolderUrl() + "shop.csv", "HTTP 500")) << log.All();

    server.ClearFaults();
    const std::size_t requestsBefore = server.RequestedPaths().size();
    const auto second = StartGame();

    // The whole set is asked for again, not just the table that failed.
    EXPECT_EQ(RequestedSince(requestsBefore), AllPaths());
    EXPECT_EQ(second->Sources(), Each(TableSource::Server));
    EXPECT_EQ(second->Markers(), Each(kServed));
    EXPECT_TRUE(second->loader.AllDownloadsSucceeded());
    EXPECT_EQ(ReadFile(cacheFolder / "shop.csv"), TableText(TableKind::Shop, kServed));
    EXPECT_EQ(ReadFile(cacheFolder / "version"), "6");
}

TEST_F(ConfigLoaderTest, ASlowDownloadTimesOutAndFallsBackToThePackedCopy) {
    Serve("2", kServed);
    // Longer than the loader waits for an answer. Nothing is cached in this test, so the car table
    // has only its packed copy to fall back on.
    server.DelayPath(kFolder + "car.csv", 3s);

    const auto start = StartGame();

    EXPECT_EQ(start->Sources(), (std::vector<TableSource>{TableSource::Server, TableSource::Packed, TableSource::Server,
                                                           TableSource::Server, TableSource::Server, TableSource::Server}));
    EXPECT_EQ(start->Markers(), (std::vector<int>{kServed, kPacked, kServed, kServed, kServed, kServed}));
    EXPECT_FALSE(start->loader.AllDownloadsSucceeded());
    // A download given up leaves no part of itself in the cache, and the missing version makes the
    // next start try again.
    EXPECT_FALSE(std::filesystem::exists(cacheFolder / "car.csv"));
    EXPECT_FALSE(std::filesystem::exists(cacheFolder / "version"));
    EXPECT_TRUE(log.Has(Source().FolderUrl() + "car.csv", "timed out")) << log.All();
}

// A captive portal or a misconfigured server answers with a page and status 200.
TEST_F(ConfigLoaderTest, AWebPageInPlaceOfATableIsNeitherUsedNorCached) {
    const std::string page = "<!DOCTYPE html>\n<html>\n<head><title>Sign in</title></head>\n"
                             "<body><p>Welcome, please sign in</p></body>\n</html>\n";
    for (TableKind kind : kAllTables) {
        SCOPED_TRACE(TableFileName(kind));
        // Each turn starts from the same state, without the tables the turn before has put into
        // the cache. The log does gather lines over all turns, which is why the file's name is
        // looked for along with the message.
        std::filesystem::remove_all(cacheFolder);
        Serve("2", kServed);
        Cache("1", kCached);
        WriteFile(ServedFile(TableFileName(kind)), page);

        const auto start = StartGame();

        EXPECT_EQ(start->loader.SourceOf(kind), TableSource::Cache);
        EXPECT_EQ(MarkerOf(start->tables, kind), kCached);
        EXPECT_EQ(ReadFile(cacheFolder / TableFileName(kind)), TableText(kind, kCached));
        EXPECT_EQ(ReadFile(cacheFolder / "version"), "1");
        EXPECT_TRUE(log.Has(TableFileName(kind), "the header names none of the table's columns")) << log.All();
    }
}

TEST_F(ConfigLoaderTest, AServedTableThatBreaksTheRulesIsReportedWithItsPlace) {
    Serve("2", kServed);
    WriteFile(ServedFile("level.csv"), "id,road,part\n1,1~1,1~2~5\n2,1~x,1~2~5\n");

    const auto start = StartGame();

    const std::string url = Source().FolderUrl() + "level.csv";
    EXPECT_EQ(start->loader.SourceOf(TableKind::Level), TableSource::Packed);
    EXPECT_EQ(MarkerOf(start->tables, TableKind::Level), kPacked);
    EXPECT_FALSE(std::filesystem::exists(cacheFolder / "level.csv"));
    EXPECT_FALSE(start->loader.AllDownloadsSucceeded());
    EXPECT_TRUE(log.Has(url + " is not a usable table", url + ":3:")) << log.All();
}

TEST_F(ConfigLoaderTest, AVersionThatIsNotAnIntegerSkipsTheDownloads) {
    Serve("<html><body>Not here</body></html>", kServed);
    Cache("3", kCached);

    const auto start = StartGame();

    // With no number to compare, no table is requested, although the server has a full set ready.
    EXPECT_EQ(RequestedSince(), std::vector<std::string>{kFolder + "version"});
    EXPECT_EQ(start->loader.ServerVersion(), 0);
    EXPECT_FALSE(start->loader.AllDownloadsSucceeded());
    EXPECT_EQ(start->Markers(), Each(kCached));
    EXPECT_TRUE(log.Has(Source().FolderUrl() + "version", "not an integer")) << log.All();
}

TEST_F(ConfigLoaderTest, WithoutAServerNothingIsRequested) {
    Serve("9", kServed);
    Cache("4", kCached);
    ConfigSource source = Source();
    // An empty root means playing without a server, which is not a failure: nothing is tried, so
    // all downloads count as successful. A server that does not answer gives false instead.
    source.serverRoot.clear();

    const auto start = StartGame(source);

    EXPECT_TRUE(server.RequestedPaths().empty());
    EXPECT_EQ(start->Markers(), Each(kCached));
    EXPECT_TRUE(start->loader.AllDownloadsSucceeded());
    EXPECT_EQ(ReadFile(cacheFolder / "version"), "4");
    EXPECT_EQ(start->progress.size(), 7u);
}

TEST_F(ConfigLoaderTest, ABrokenCacheFileGivesWayToThePackedCopyAndTheSetIsFetchedAgain) {
    Serve("5", kServed);
    Cache("5", kCached);
    WriteFile(cacheFolder / "car.csv", "id,id\n1,2\n");

    const auto first = StartGame();

    EXPECT_EQ(first->loader.SourceOf(TableKind::Car), TableSource::Packed);
    EXPECT_EQ(MarkerOf(first->tables, TableKind::Car), kPacked);
    EXPECT_TRUE(log.Has((cacheFolder / "car.csv").string() + ":1:")) << log.All();

    // The server's version is still 5, so the full download shows that the first start left the
    // cache no longer counting as current. Otherwise the broken file would stay there until the
    // server's next version.
    const auto second = StartGame();
    EXPECT_EQ(second->Sources(), Each(TableSource::Server));
    EXPECT_EQ(ReadFile(cacheFolder / "version"), "5");
}

TEST_F(ConfigLoaderTest, AMissingPackedCopyLeavesTheTableEmpty) {
    // With no server, no cache and now no packed file, nothing is left to load for this table, and
    // its source is None.
    std::filesystem::remove(packed.Path() / "data" / "rand.csv");
    ConfigSource source = Source();
    source.serverRoot.clear();

    const auto start = StartGame(source);

    EXPECT_EQ(start->loader.SourceOf(TableKind::Rand), TableSource::None);
    EXPECT_TRUE(start->tables.randDatas.empty());
    EXPECT_TRUE(log.Has((packed.Path() / "data" / "rand.csv").string())) << log.All();
}

// A stalling server costs one time-out, not six: the server answers no table
// before all six have been asked for, so a loader that waited for each answer
// before asking for the next would get none of them.
TEST_F(ConfigLoaderTest, TheSixTablesAreDownloadedSideBySide) {
    Serve("2", kServed);
    // Just the tables are held back; the version is not in the list, since the loader needs its
    // answer before it asks for any of them.
    server.HoldUntilAllRequested(TablePaths());

    const auto start = StartGame();

    EXPECT_EQ(start->Sources(), Each(TableSource::Server));
    EXPECT_EQ(start->Markers(), Each(kServed));
    EXPECT_TRUE(start->loader.AllDownloadsSucceeded()) << log.All();
    EXPECT_EQ(start->progress, (std::vector<float>{0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f}));
}

TEST_F(ConfigLoaderTest, AByteOrderMarkedDownloadIsUsedAndCached) {
    Serve("2", kServed);
    // The three bytes are the UTF-8 byte order mark. Left in place they would become part of the
    // first column's name, so they have to be skipped when the table is read, while the cached
    // file keeps them.
    const std::string marked = "\xEF\xBB\xBF" + TableText(TableKind::Car, kServed);
    WriteFile(ServedFile("car.csv"), marked);

    const auto start = StartGame();

    EXPECT_EQ(start->Sources(), Each(TableSource::Server));
    EXPECT_EQ(start->Markers(), Each(kServed));
    EXPECT_EQ(ReadFile(cacheFolder / "car.csv"), marked);
    EXPECT_EQ(ReadFile(cacheFolder / "version"), "2");
}

// A server that serves a broken table, as a broken server or a designer's
// spreadsheet breaks one: the table is refused where it shows the fault, the
// game keeps the cached one, and neither the cache nor its version takes the
// broken table, so the next start is right with the server gone or mended.

/// The served table's text made from the valid one, and where the problem is reported ("LINE:COLUMN").
using Breakage = std::function<table_texts::Edited(const std::string& valid)>;

Breakage Replaced(std::string body, std::string where = "1:1") {
    // The body and place are copied into the function, since the parameters are gone by the time
    // the test calls it. The valid text is ignored.
    return [=](const std::string&) { return table_texts::Edited{body, where}; };
}

Breakage Cell(std::size_t row, std::string column, std::string value) {
    return [=](const std::string& valid) { return table_texts::WithCell(valid, row, column, value); };
}

/// The header's column renamed.
Breakage RenamedColumn(std::string column, std::string name) {
    return [=](std::string text) {
        const std::size_t at = text.find(column);  // the header is the first line
        text.replace(at, column.size(), name);
        // Offsets count from 0 and columns from 1, so a name at offset 3 is reported at 1:4. The
        // name must be in the header and not be part of an earlier one, as the first match is the
        // one replaced.
        return table_texts::Edited{text, "1:" + std::to_string(at + 1)};
    };
}

/// The first `lines` lines, each with its line end.
Breakage FirstLines(int lines, std::string where) {
    return [=](const std::string& valid) {
        std::size_t end = 0;
        // Each step moves just past the next line end. With 6 the header and five rows remain, the
        // five that the message for the wheel counts. The text must have that many line ends, or
        // the search would start over from the top.
        for (int line = 0; line < lines; ++line) end = valid.find('\n', end) + 1;
        return table_texts::Edited{valid.substr(0, end), where};
    };
}

/// Cut `bytes` before the text's final line end: the last row loses its last cells.
Breakage CutShort(std::size_t bytes, std::string where) {
    return [=](const std::string& valid) {
        // The 1 stands for the final line end. From a text of 100 bytes a cut of 4 keeps 95, and
        // the last row then ends in the middle without a line end.
        return table_texts::Edited{valid.substr(0, valid.size() - 1 - bytes), where};
    };
}

// The place of the fault is not kept here, since it comes out of the breakage along with the text.
struct BadDownload {
    std::string name;
    TableKind table;
    Breakage breakage;
    std::string message;
};

// Lets the test framework print a case by its name instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const BadDownload& download) { return out << download.name; }

const BadDownload kBadDownloads[] = {
    {"WebPageWithStatus200", TableKind::Level,
     Replaced("<!DOCTYPE html>\n<html><body><p>Welcome, please sign in</p></body></html>\n"),
     "the header names none of the table's columns"},
    {"JsonErrorBody", TableKind::Car, Replaced("{\"error\": \"internal\", \"status\": 500}\n"),
     "the header names none of the table's columns"},
    {"HeaderOnly", TableKind::Base, FirstLines(1, "1:1"), "the table has no data row"},
    {"CutMidRow", TableKind::Car, CutShort(4, "37:1"), "the row has no number in column 'trail'"},
    {"CutAtALineEnd", TableKind::Rand, FirstLines(6, "1:1"),
     "the wheel has eight sectors, one prize row each: the table has 5"},
    {"RoadScaleOutOfRange", TableKind::Level, Cell(0, "scale", "1000"), "scale 1000 is not 0.8 to 1.2"},
    {"MisspeltHeader", TableKind::Car, RenamedColumn("firstBuy", "frstBuy"),
     "the header has no column 'firstBuy'"},
    {"EmptyNumericCell", TableKind::Car, Cell(0, "firstBuy", ""), "the row has no number in column 'firstBuy'"},
    {"ZeroPrice", TableKind::Car, Cell(0, "manyBuyRate", "0"), "manyBuyRate 0 is not at least 1"},
    {"ZeroPayout", TableKind::Base, Cell(0, "base_profit", "0"), "base_profit 0 is not at least 1"},
    {"LatinOneText", TableKind::Lan, Cell(0, "en", "Caf\xE9"), "the cell is not UTF-8 text"},
};

class BadDownloadTest : public ConfigLoaderTest, public testing::WithParamInterface<BadDownload> {};

// Three starts share one cache: one that meets the broken table, one with the server gone, and one
// with the table mended. The later two show that the first left nothing wrong behind.
TEST_P(BadDownloadTest, IsRefusedAtItsFaultAndNeverReachesTheCache) {
    const BadDownload& bad = GetParam();
    const std::string file(TableFileName(bad.table));
    const std::string url = Source().FolderUrl() + file;
    Serve("2", kServed);
    Cache("1", kCached);
    const table_texts::Edited broken = bad.breakage(TableText(bad.table, kServed));
    WriteFile(ServedFile(file), broken.text);

    const auto refused = StartGame();

    EXPECT_EQ(refused->loader.SourceOf(bad.table), TableSource::Cache);
    EXPECT_EQ(MarkerOf(refused->tables, bad.table), kCached);
    EXPECT_FALSE(refused->loader.AllDownloadsSucceeded());
    // The place and the message are joined as the log writes them, as in car.csv:37:1: followed by
    // the reason, so a fault found at the wrong cell fails as well.
    EXPECT_TRUE(log.Has(url + " is not a usable table", url + ":" + broken.where + ": " + bad.message)) << log.All();
    EXPECT_EQ(ReadFile(cacheFolder / file), TableText(bad.table, kCached));
    EXPECT_EQ(ReadFile(cacheFolder / "version"), "1");

    ConfigSource serverGone = Source();
    // A loopback port on which nothing is expected to listen, so the requests fail and the cache
    // has to do.
    serverGone.serverRoot = "http://127.0.0.1:1/";
    const auto offline = StartGame(serverGone);

    std::vector<int> markers = Each(kServed);
    // The kind's value serves as its place in the list, which holds as long as kAllTables follows
    // the order of the enum. The other five carry the served marker, because the first start
    // cached them though it kept the version.
    markers[static_cast<std::size_t>(bad.table)] = kCached;
    EXPECT_EQ(offline->Sources(), Each(TableSource::Cache));
    EXPECT_EQ(offline->Markers(), markers);

    WriteFile(ServedFile(file), TableText(bad.table, kServed));
    const auto mended = StartGame();

    // The cache still says 1 and the server 2, so all six are fetched, those already cached
    // included.
    EXPECT_EQ(mended->Sources(), Each(TableSource::Server));
    EXPECT_EQ(mended->Markers(), Each(kServed));
    EXPECT_EQ(ReadFile(cacheFolder / "version"), "2");
}

INSTANTIATE_TEST_SUITE_P(ConfigLoader, BadDownloadTest, testing::ValuesIn(kBadDownloads),
                         [](const testing::TestParamInfo<BadDownload>& tested) { return tested.param.name; });

// The server moved its version on while five tables arrived cut at a line end.
// Tables that still pass may be used, but the version stays, so the first start
// after the server is mended fetches the whole set again.
TEST_F(ConfigLoaderTest, TablesCutAtALineEndNeverOutliveTheMendedServer) {
    Serve("2", kServed);
    Cache("1", kCached);
    for (TableKind kind : {TableKind::Car, TableKind::Base, TableKind::Rand, TableKind::Lan, TableKind::Shop}) {
        const std::string valid = TableText(kind, kServed);
        // The search begins a third of the way in and the cut falls just after the next line end,
        // so the table keeps whole rows only and no half row gives the cut away.
        const std::size_t cut = valid.find('\n', valid.size() / 3) + 1;
        WriteFile(ServedFile(TableFileName(kind)), valid.substr(0, cut));
    }

    const auto cut = StartGame();

    EXPECT_FALSE(cut->loader.AllDownloadsSucceeded());
    EXPECT_EQ(ReadFile(cacheFolder / "version"), "1");
    // The level table was served whole, and the car table is left out because a shorter list of
    // cars can still be valid. The other four have to be refused.
    for (TableKind kind : {TableKind::Base, TableKind::Rand, TableKind::Lan, TableKind::Shop}) {
        EXPECT_EQ(cut->loader.SourceOf(kind), TableSource::Cache) << TableFileName(kind);
        EXPECT_EQ(ReadFile(cacheFolder / TableFileName(kind)), TableText(kind, kCached)) << TableFileName(kind);
    }

    // The version is the same 2 as before. Only the 1 still in the cache makes this start download
    // again.
    Serve("2", kServed);
    const auto mended = StartGame();

    EXPECT_EQ(mended->Sources(), Each(TableSource::Server));
    EXPECT_EQ(mended->Markers(), Each(kServed));
    EXPECT_EQ(ReadFile(cacheFolder / "version"), "2");
}

// Tables refer to one another: a car's name is a key of the text table. A new
// car table is taken with the new text table that names its cars, and refused
// while the text table in use lacks them.
TEST_F(ConfigLoaderTest, ADownloadIsTakenOnlyWithTablesItFits) {
    // Gives the first car a name whose key the shipped text table lacks.
    const auto renamed = [](int marker) {
        const std::string cars = TableText(TableKind::Car, marker);
        return table_texts::WithCell(cars, 0, "name", "lan.car.first").text;
    };
    // The table's text ends with a line end, so this becomes a row of its own: the key and then
    // its texts in the two languages.
    const std::string lan = TableText(TableKind::Lan, kServed) + "lan.car.first,First,第一\n";
    Serve("2", kServed);
    Cache("1", kCached);
    WriteFile(ServedFile("car.csv"), renamed(kServed));
    WriteFile(ServedFile("lan.csv"), lan);

    const auto together = StartGame();

    EXPECT_EQ(together->Sources(), Each(TableSource::Server));
    EXPECT_EQ(together->tables.cars.front().name, "lan.car.first");

    Serve("3", kServed);
    WriteFile(ServedFile("car.csv"), renamed(kServed));
    WriteFile(ServedFile("lan.csv"), "<html>gone</html>\n");
    // The first start cached the text table with the new key, and the new cars would fit that one.
    // Putting the old set back leaves a text table without it.
    Cache("1", kCached);

    const auto alone = StartGame();

    EXPECT_EQ(alone->loader.SourceOf(TableKind::Car), TableSource::Cache);
    EXPECT_EQ(alone->loader.SourceOf(TableKind::Lan), TableSource::Cache);
    EXPECT_TRUE(log.Has(Source().FolderUrl() + "car.csv:2:", "'lan.car.first' has no row in lan.csv")) << log.All();
    EXPECT_EQ(ReadFile(cacheFolder / "car.csv"), TableText(TableKind::Car, kCached));
}

TEST(ConfigSourceTest, FolderUrlJoinsRootPlatformAndVersion) {
    ConfigSource source{"http://config.example/", "android/", "2.3.1", {}};
    EXPECT_EQ(source.FolderUrl(), "http://config.example/gameconfig/001kestavel/android/2.3.1/");
    // The same root without its last slash has to give the same address, with neither a missing
    // nor a doubled slash.
    source.serverRoot = "http://config.example";
    EXPECT_EQ(source.FolderUrl(), "http://config.example/gameconfig/001kestavel/android/2.3.1/");
}

TEST(ConfigSourceTest, PlatformFolders) {
    EXPECT_EQ(ConfigSource::PlatformFolderFor("Android"), "android/");
    EXPECT_EQ(ConfigSource::PlatformFolderFor("IPhonePlayer"), "iOS/");
    // Every name other than the two phones', the empty one included, falls to the Windows folder.
    for (const char* other : {"Windows", "Linux", "OSX", ""}) EXPECT_EQ(ConfigSource::PlatformFolderFor(other), "win/");
}

TEST(ConfigSourceTest, FromSystemCachesPerAppVersion) {
    rt::testing::ScopedSandbox sandbox("persistent");
    rt::SystemInfo::SetAppVersion("3.0.7");

    const ConfigSource source = ConfigSource::FromSystem("http://config.example/");

    EXPECT_EQ(source.serverRoot, "http://config.example/");
    EXPECT_EQ(source.platformFolder, ConfigSource::PlatformFolderFor(rt::SystemInfo::PlatformName()));
    EXPECT_EQ(source.appVersion, "3.0.7");
    // A new version of the game gets a cache folder of its own, so tables cached by an older one
    // are not read by it.
    EXPECT_EQ(source.cacheFolder, sandbox.Folder() / "3.0.7");
    // The version set above is shared by the whole process and is taken back here, so that later
    // tests see the real one.
    rt::SystemInfo::SetAppVersion(std::nullopt);
}

}  // namespace
