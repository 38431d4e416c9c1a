/*
 * Turns each upload into one line of JSON and appends it to the file under a lock. A value that
 * isn't UTF-8 is written twice, once readable and once percent-encoded.
 */
#include "config_server/upload_log.hpp"

#include <nlohmann/json.hpp>

namespace tools {
namespace {

using nlohmann::json;

// Exactly the rule the JSON writer applies: it refuses to write anything else.
bool IsUtf8(const std::string& text) {
    try {
        (void)json(text).dump();
        return true;
    } catch (const json::type_error&) {
        return false;
    }
}

std::string PercentEncoded(const std::string& bytes) {
    constexpr const char* kHexDigits = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : bytes) {
        // Unsigned, since a negative char would give a negative index into the digits. Byte 0xFF
        // gives 15 and 15, so "%FF", and '%' itself becomes "%25", which keeps decoding
        // unambiguous.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f && byte != '%') {
            encoded += c;
        } else {
            encoded += '%';
            encoded += kHexDigits[byte >> 4];
            encoded += kHexDigits[byte & 0xf];
        }
    }
    return encoded;
}

}  // namespace

std::string UploadLine(const Upload& upload) {
    json line{{"uuid", upload.uuid}, {"platform", upload.platform}, {"gamedata", upload.gamedata}};
    json exact = json::object();
    for (const auto& [key, value] : line.items()) {
        const std::string& text = value.get_ref<const std::string&>();
        if (!IsUtf8(text)) exact[key] = PercentEncoded(text);
    }
    if (!exact.empty()) line["percentEncoded"] = std::move(exact);
    // An indent of -1 keeps the object on one line, as line breaks inside values are escaped.
    return line.dump(-1, ' ', false, json::error_handler_t::replace);
}

UploadLog::UploadLog(const std::filesystem::path& file) : file_(file, std::ios::app) {}

void UploadLog::Append(const Upload& upload) {
    const std::string line = UploadLine(upload);
    std::lock_guard lock(mutex_);
    file_ << line << '\n' << std::flush;
}

}  // namespace tools
