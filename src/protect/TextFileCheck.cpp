// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
#include "TextFileCheck.h"

#include "AddressPattern.h"
#include "PageFile.h"
#include "SourcePosition.h"
#include "Utf8Sequence.h"

#include <algorithm>
#include <array>
#include <vector>

namespace entiform {

bool isSiteTextName(std::string_view fileName)
{
    static constexpr std::array<std::string_view, 8> kEndings
        = { ".txt", ".xml", ".json", ".js", ".mjs", ".css", ".md", ".csv" };
    std::string name(fileName);
    std::transform(name.begin(), name.end(), name.begin(),
        [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c | 0x20) : c; });
    return std::any_of(kEndings.begin(), kEndings.end(), [&](std::string_view ending) {
        return name.size() > ending.size() && name.ends_with(ending);
    });
}

FileOutcome checkTextFile(const std::string& path, std::size_t maxBytes, bool listNotes)
{
    FileOutcome outcome;
    const PageRead read = readPage(path, maxBytes, true);
    if (read.outcome != PageRead::Outcome::Read) {
        // Not a page: what cannot be read is no failure of the check, but is named.
        outcome.err = "entiform-protect: " + path + ": not read: "
            + (read.outcome == PageRead::Outcome::Failed ? read.error
                    : read.outcome == PageRead::Outcome::TooLarge
                    ? "larger than " + std::to_string(maxBytes >> 20) + " MiB"
                    : "not a regular file")
            + "\n";
        return outcome;
    }
    const std::string_view bytes = read.bytes;
    if (bytes.find('@') == std::string_view::npos)
        return outcome;
    // Its characters with their offsets; a byte that is no UTF-8 reads as U+FFFD.
    std::u32string text;
    std::vector<std::size_t> offsets;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    for (std::size_t p = 0; p < bytes.size();) {
        const std::size_t length = utf8SequenceLength(data[p]);
        char32_t value = 0xFFFD;
        std::size_t taken = 1;
        if (length == 1) {
            value = data[p];
        } else if (length > 1 && p + length <= bytes.size()) {
            std::size_t i = 1;
            while (i < length && isUtf8FollowByte(data[p], i, data[p + i]))
                ++i;
            if (i == length) {
                value = decodeUtf8Sequence(data + p, length);
                taken = length;
            }
        }
        text.push_back(value);
        offsets.push_back(p);
        p += taken;
    }
    SourcePosition position(bytes);
    for (const TextRange& range : findAddresses(text)) {
        const LineColumn at = position.at(offsets[range.begin]);
        std::string address;
        for (std::size_t i = range.begin; i < range.end; ++i)
            appendUtf8(address, text[i]);
        if (listNotes)
            outcome.out += path + ":" + std::to_string(at.line) + ":" + std::to_string(at.column)
                + ": " + address + " (in a file that is not a page, which is not protected)\n";
        ++outcome.notes;
    }
    return outcome;
}

} // namespace entiform
