#pragma once
// The file of uploads the configuration server received: one JSON object a
// line, {"gamedata": ..., "platform": ..., "uuid": ...}, appended and flushed
// as each arrives. A query value is any bytes, but JSON holds only UTF-8: a
// value that is not UTF-8 is written readable, its bad bytes shown as U+FFFD,
// and exactly under "percentEncoded" ({"uuid": "ab%FF"}: every byte outside
// printable ASCII, and '%' itself, as %XX), so every upload is kept whole.

#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>

#include "config_server/config_server.hpp"

namespace tools {

/// The upload's line, without the line break.
std::string UploadLine(const Upload& upload);

class UploadLog {
public:
    /// Opens the file for appending, creating it when it is missing.
    explicit UploadLog(const std::filesystem::path& file);

    bool IsOpen() const { return file_.is_open(); }
    /// Appends the upload's line; safe from the server's threads.
    void Append(const Upload& upload);

private:
    std::mutex mutex_;
    std::ofstream file_;
};

}  // namespace tools
