#include "race/race_host.hpp"

#include <algorithm>
#include <vector>

namespace {

// Installed hosts, the one in charge last. Main thread only. Never freed, so
// a host destroyed while the process exits still finds it.
std::vector<RaceHost*>& InstalledHosts() {
    static auto* hosts = new std::vector<RaceHost*>;
    return *hosts;
}

}  // namespace

RaceHost* RaceHost::Current() {
    const std::vector<RaceHost*>& hosts = InstalledHosts();
    return hosts.empty() ? nullptr : hosts.back();
}

void RaceHost::Install(RaceHost& host) {
    Withdraw(host);
    InstalledHosts().push_back(&host);
}

void RaceHost::Withdraw(const RaceHost& host) { std::erase(InstalledHosts(), &host); }
