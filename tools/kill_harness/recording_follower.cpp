/*
 * Turns a growing file into a frame number: LastFrame seeks to the offset already read, joins the
 * new bytes to the unfinished line left before, and takes whole lines off the front.
 */
#include "kill_harness/recording_follower.hpp"

#include <algorithm>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

namespace kill_harness {
namespace {

// Parsing without exceptions turns bad text into a value that is no object, so it gives -1, which
// the maximum in LastFrame ignores.
int FrameOf(const std::string& line) {
    const nlohmann::json entry = nlohmann::json::parse(line, nullptr, false);
    if (!entry.is_object() || !entry.contains("frame") || !entry["frame"].is_number_integer()) return -1;
    return entry["frame"].get<int>();
}

}  // namespace

// While the file cannot be opened nothing is read, and the earlier answer stands.
int RecordingFollower::LastFrame() {
    std::ifstream in(recording_, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(read_));
    const std::string fresh{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    read_ += fresh.size();
    partial_ += fresh;
    for (std::size_t end = partial_.find('\n'); end != std::string::npos; end = partial_.find('\n')) {
        lastFrame_ = std::max(lastFrame_, FrameOf(partial_.substr(0, end)));
        partial_.erase(0, end + 1);
    }
    return lastFrame_;
}

}  // namespace kill_harness
