// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
// entiform-protect's page edits on random HTML: every byte outside the edits stays, each edit
// is references that decode (by the command line's own decoder) to exactly the characters it
// replaces, the parser builds the same document from the result, and a second run changes
// nothing.
#include "Check.h"
#include "GumboTree.h"
#include "PageProtector.h"
#include "StreamingDecoder.h"

#include <cstdint>
#include <string>

using namespace entiform;

namespace {

std::string decoded(std::string_view text)
{
    StreamingDecoder decoder;
    std::string out;
    decoder.beginInput();
    FUZZ_CHECK(decoder.decode(text, out));
    decoder.finish(out);
    return out;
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

    const ProtectedPage result = protectPage(page, settings);
    if (result.outcome != PageOutcome::Html) {
        FUZZ_CHECK(result.edits.empty());
        return 0;
    }
    const std::string out = applyEdits(page, result.edits);

    // Outside the edits every byte as it was; inside, references to the same characters.
    std::size_t from = 0; // in the page
    std::size_t at = 0; // in the output
    for (const PageEdit& edit : result.edits) {
        FUZZ_CHECK(edit.begin >= from && edit.begin < edit.end && edit.end <= page.size());
        FUZZ_CHECK(out.compare(at, edit.begin - from, page, from, edit.begin - from) == 0);
        at += edit.begin - from;
        const std::string_view original = page.substr(edit.begin, edit.end - edit.begin);
        FUZZ_CHECK(original.find_first_of("\r\n") == std::string_view::npos); // no line break
        FUZZ_CHECK(out.compare(at, edit.replacement.size(), edit.replacement) == 0);
        FUZZ_CHECK(edit.replacement.starts_with("&#") && edit.replacement.ends_with(';'));
        FUZZ_CHECK(decoded(edit.replacement) == original);
        at += edit.replacement.size();
        from = edit.end;
    }
    FUZZ_CHECK(out.compare(at, std::string::npos, page, from, std::string_view::npos) == 0);
    FUZZ_CHECK(at + (page.size() - from) == out.size());

    if (!result.edits.empty())
        FUZZ_CHECK(gumboTree(out) == gumboTree(page));
    const ProtectedPage again = protectPage(out, settings);
    FUZZ_CHECK(again.outcome == PageOutcome::Html);
    FUZZ_CHECK(again.edits.empty());
    return 0;
}
