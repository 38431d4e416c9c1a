// A screen layout's JSON text, read as LoadLayout reads a file under
// assets/ui/: it gives the element tree with its problems noted, or, when
// nothing can be shown, is refused with LayoutPieceLeftOut after noting why.
// Any other exception would end the game, and a refusal must say why.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/ui/layout/ui_layout_fields.hpp"
#include "platform/ui/layout/ui_layout_parser.hpp"
#include "support/silenced_log.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const rt::testing::SilencedLog silenced;
    rt::LayoutProblems problems;
    try {
        (void)rt::ParseLayout(std::string_view(reinterpret_cast<const char*>(data), size), problems);
    } catch (const rt::LayoutPieceLeftOut&) {
        if (problems.empty()) std::abort();  // refused without a word
    }
    return 0;
}
