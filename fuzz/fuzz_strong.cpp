// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
// entiform-protect --strong on random HTML: without its empty comments and with every
// percent-escape decoded, the parser builds the same document from the result as from the
// page (one without empty comments of its own); a second run, with the option or without,
// changes nothing.
#include "Check.h"
#include "GumboTree.h"
#include "PageProtector.h"
#include "StrongProtector.h"

#include <cstdint>
#include <string>

using namespace entiform;

namespace {

std::string withoutEmptyComments(std::string_view page)
{
    static constexpr std::string_view kComment = "<!---->";
    std::string out;
    for (std::size_t p = 0;;) {
        const std::size_t at = page.find(kComment, p);
        out.append(page.substr(p, at - p));
        if (at == std::string_view::npos)
            return out;
        p = at + kComment.size();
    }
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    c = static_cast<char>(c | 0x20);
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

std::string percentDecoded(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0
            && hexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string meaning(std::string_view page)
{
    return percentDecoded(gumboTree(withoutEmptyComments(page)));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    ProtectSettings settings;
    settings.radix = data[0] & 1 ? 16 : 10;
    settings.mix = (data[0] & 2) != 0;
    settings.findUnreachable = (data[0] & 4) != 0;
    const std::string_view page(reinterpret_cast<const char*>(data + 1), size - 1);

    const ProtectedPage result = protectPageStrongly(page, settings);
    if (result.outcome != PageOutcome::Html) {
        FUZZ_CHECK(result.edits.empty());
        return 0;
    }
    const std::string out = applyEdits(page, result.edits);
    // Empty comments of the page's own could close other comments: without them, only those
    // of the edits are taken out.
    if (!result.edits.empty() && page.find("<!---->") == std::string_view::npos)
        FUZZ_CHECK(meaning(out) == meaning(page));
    FUZZ_CHECK(protectPageStrongly(out, settings).edits.empty());
    FUZZ_CHECK(protectPage(out, settings).edits.empty());
    return 0;
}
