/*
 * Ties a directory's lifetime to an object: the constructor picks a unique name and creates it,
 * and the destructor deletes the whole tree.
 */
#pragma once
// A fresh folder under the system's temporary directory, removed with everything in it.

#include "platform/system/guid.hpp"

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace rt::testing {

class TempFolder {
public:
    explicit TempFolder(std::string_view purpose)
        : path_(std::filesystem::temp_directory_path() /
                ("tallomir-" + std::string(purpose) + "-" + NewGuid())) {
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        // Passing an error_code makes remove_all report failure instead of throwing, which would
        // end the program from a destructor.
        std::error_code leftBehindIsHarmless;
        std::filesystem::remove_all(path_, leftBehindIsHarmless);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace rt::testing
