/*
 * Turns the record into the address of one GET request and starts it. Upload reads the endpoint
 * root from the settings first, and an empty one ends the call before any JSON is built.
 */
#include "data/record_upload.hpp"

#include "data/user_record.hpp"
#include "platform/system/log.hpp"
#include "platform/system/settings_store.hpp"
#include "platform/system/system_info.hpp"
#include "platform/net/url_encoding.hpp"
#include "platform/net/web.hpp"

namespace data {

std::string BuildUploadUrl(std::string_view endpointRoot, std::string_view playerId, std::string_view platform,
                           std::string_view recordJson) {
    std::string url(endpointRoot);
    if (!url.ends_with('/')) url += '/';
    url += "gameapp/orlimbo/gamedata?uuid=";
    url += rt::PercentEncode(playerId);
    url += "&platform=";
    url += rt::PercentEncode(platform);
    url += "&gamedata=";
    // The receiver undoes the two encodings in reverse: percent-decoding first, then Base64.
    url += rt::PercentEncode(rt::Base64Encode(recordJson));
    return url;
}

std::shared_ptr<const rt::WebRequest> RecordUploader::Upload(const UserRecord& record,
                                                              const rt::SettingsStore& settings) {
    const std::string endpoint = settings.GetString(kEndpointSettingKey);
    if (endpoint.empty()) {
        // The flag holds the log to one line per uploader, however many uploads are asked for
        // without an endpoint.
        if (!toldNoEndpoint_) rt::Log::Info("No upload endpoint is set, so the user record stays on this device.");
        toldNoEndpoint_ = true;
        return nullptr;
    }
    std::string url = BuildUploadUrl(endpoint, record.user_uuid, rt::SystemInfo::PlatformName(), record.UploadJson());
    return rt::Web::Of(world_).Get(std::move(url), kTimeoutSeconds);
}

}  // namespace data
