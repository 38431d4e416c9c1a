// A screen layout's JSON text, read as LoadLayout reads a file under
// assets/ui/: it either gives the element tree or is refused with a
// LayoutError, the one failure LoadLayout turns into a logged error. Any other
// exception would end the game.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/ui/layout/ui_layout_fields.hpp"
#include "platform/ui/layout/ui_layout_parser.hpp"
#include "support/silenced_log.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const rt::testing::SilencedLog silenced;
    try {
        (void)rt::ParseLayout(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const rt::LayoutError&) {
        // Refused, with the element or the spot that shows why.
    }
    return 0;
}
