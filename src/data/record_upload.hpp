#pragma once
// Uploads the player's record to the web endpoint at a few milestones, as one
// GET whose answer nobody reads; the settings store stays the copy that counts.

#include <memory>
#include <string>
#include <string_view>

namespace rt {
class SettingsStore;
class WebRequest;
class World;
}  // namespace rt

namespace data {

class UserRecord;

/// The upload URL: endpoint root + "gameapp/orlimbo/gamedata" with the query
/// uuid, platform and gamedata (the record's JSON in Base64). Every query value
/// is percent-encoded, since a bare "+" of the Base64 text reaches a server as
/// a space. A root without a closing "/" gets one.
std::string BuildUploadUrl(std::string_view endpointRoot, std::string_view playerId, std::string_view platform,
                           std::string_view recordJson);

class RecordUploader {
public:
    /// The settings key of the endpoint's root URL; without one nothing is sent.
    static constexpr std::string_view kEndpointSettingKey = "UploadEndpointUrl";
    static constexpr float kTimeoutSeconds = 5;

    explicit RecordUploader(rt::World& world) : world_(world) {}

    /// Sends the record as it stands now; later changes do not reach this
    /// upload. Returns the request, or null when no endpoint is set.
    std::shared_ptr<const rt::WebRequest> Upload(const UserRecord& record, const rt::SettingsStore& settings);

private:
    rt::World& world_;
    bool toldNoEndpoint_ = false;
};

}  // namespace data
