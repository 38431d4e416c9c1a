/*
 * Splits text into runs by walking from one '<' to the next while a stack holds the sizes in
 * force. A recognised tag ends the run before it, pushes or pops a size and starts the next run
 * behind itself; other brackets stay within the current run. The runs view the caller's text,
 * which has to outlive them.
 */
#include "platform/render/text_markup.hpp"

#include <charconv>

namespace rt {

namespace {

constexpr std::string_view kOpen = "<size=";
constexpr std::string_view kClose = "</size>";
constexpr int kLargestSize = 1000;

// The size of an opening tag at the start of `text` and the tag's length.
bool ParseOpeningTag(std::string_view text, int& size, std::size_t& length) {
    if (!text.starts_with(kOpen)) return false;
    const char* digits = text.data() + kOpen.size();
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(digits, end, size);
    // "<size=0>", "<size=1001>" and "<size=12px>" all fail here and stay visible as text.
    if (error != std::errc{} || stop == end || *stop != '>' || size <= 0 || size > kLargestSize) return false;
    length = static_cast<std::size_t>(stop - text.data()) + 1;
    return true;
}

}  // namespace

std::vector<TextRun> ParseSizeMarkup(std::string_view text, int baseSize) {
    std::vector<TextRun> runs;
    // The base size is never popped, so back() is valid throughout and a closing tag without an
    // opening one is left as text.
    std::vector<int> sizes{baseSize};
    std::size_t runStart = 0;
    auto endRun = [&](std::size_t at) {
        if (at > runStart) runs.push_back({text.substr(runStart, at - runStart), sizes.back()});
    };
    for (std::size_t i = text.find('<'); i != std::string_view::npos; i = text.find('<', i + 1)) {
        int size = 0;
        std::size_t length = 0;
        if (ParseOpeningTag(text.substr(i), size, length)) {
            endRun(i);
            sizes.push_back(size);
        } else if (sizes.size() > 1 && text.substr(i).starts_with(kClose)) {
            endRun(i);
            sizes.pop_back();
            length = kClose.size();
        } else {
            continue;
        }
        runStart = i + length;
        // The loop searches from i + 1, which is then the first character after the tag, so a tag
        // right behind it is found.
        i = runStart - 1;
    }
    endRun(text.size());
    return runs;
}

}  // namespace rt
