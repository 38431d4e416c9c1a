/*
 * Turns a page request into a log line or, when the setting allows it and the address is a web
 * one, into an opener process that is not waited for, whose id stays in running_ until it is
 * collected.
 */
#include "platform/services/desktop/desktop_store_page_service.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>

#include "platform/services/desktop/desktop_settings.hpp"
#include "platform/system/log.hpp"

extern char** environ;

namespace rt {
namespace {

bool IsWebAddress(std::string_view url) { return url.starts_with("https://") || url.starts_with("http://"); }

}  // namespace

DesktopStorePageService::DesktopStorePageService(std::string opener) : opener_(std::move(opener)) {}

DesktopStorePageService::~DesktopStorePageService() { ReapFinished(); }

void DesktopStorePageService::OpenUrl(std::string_view url) {
    ReapFinished();
    const std::string address(url);
    if (DesktopSetting(kOpenUrlsKey, 0) == 0) {
        Log::Info("(STORE PAGE) " + address + " (set desktop.openUrls to 1 to open it)");
    } else if (!IsWebAddress(address)) {
        Log::Info("(STORE PAGE) " + address + " (not a web address; a desktop cannot open it)");
    } else if (Launch(address)) {
        Log::Info("(STORE PAGE) Opening " + address);
    }
}

bool DesktopStorePageService::Launch(const std::string& url) {
    // posix_spawn, not fork: the settings store's writer thread may hold locks a forked child would inherit.
    std::string program = opener_;
    // argv needs pointers to writable characters, so both strings are copied into locals that last
    // through the call.
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    // posix_spawnp returns the error number itself instead of reporting it through errno.
    if (const int error = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ); error != 0) {
        Log::Warning("(STORE PAGE) Couldn't start " + opener_ + ": " + std::strerror(error));
        return false;
    }
    running_.push_back(child);
    return true;
}

// With WNOHANG, waitpid gives 0 for an opener still running, which stays listed. Its own id
// (finished) or -1 (no such child) drops the entry. Without this, finished openers would linger as
// zombies.
void DesktopStorePageService::ReapFinished() {
    std::erase_if(running_, [](int child) {
        int status = 0;
        return waitpid(child, &status, WNOHANG) != 0;
    });
}

}  // namespace rt
