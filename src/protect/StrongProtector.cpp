// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
#include "StrongProtector.h"

#include "AddressPattern.h"
#include "PageInput.h"
#include "ParsedPage.h"
#include "ReferenceFormat.h"
#include "ReferenceMix.h"
#include "SourceDecoder.h"
#include "SpanEdits.h"
#include "Utf8Sequence.h"

#include <algorithm>
#include <optional>

namespace entiform {

namespace {

constexpr std::string_view kSeparator = "<!---->";

bool startsWithNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size()
        && std::equal(prefix.begin(), prefix.end(), text.begin(),
            [](char a, char b) { return a == (b | 0x20); });
}

// Whether a text span may hold a comment: not the text of title or textarea, which runs to
// their end tag (or to the end of the page), where a comment would be shown as it is.
bool takesComment(std::string_view page, const PageSpan& span)
{
    const std::string_view after = page.substr(span.end);
    return !after.empty() && !startsWithNoCase(after, "</title")
        && !startsWithNoCase(after, "</textarea");
}

bool isHexDigit(char32_t c)
{
    return (c >= U'0' && c <= U'9') || ((c | 0x20) >= U'a' && (c | 0x20) <= U'f');
}

class Writer {
public:
    Writer(std::int16_t radix, std::optional<ReferenceMix> mix)
        : m_radix(radix)
        , m_mix(mix)
    {
    }

    // The reference of each character of text.
    void append(std::string& out, std::string_view text)
    {
        char reference[kMaxReferenceLength];
        for (const char c : text) {
            const int radix = m_mix ? m_mix->nextRadix() : m_radix;
            out.append(reference, writeReference(static_cast<unsigned char>(c), radix, reference));
        }
    }

private:
    std::int16_t m_radix;
    std::optional<ReferenceMix> m_mix;
};

// The characters chars[range] percent-encoded, but for the escapes already there.
void percentEncode(const std::vector<SourceChar>& chars, TextRange range, Writer& writer,
    std::vector<PageEdit>& edits)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (std::size_t i = range.begin; i < range.end; ++i) {
        if (chars[i].value == U'%' && i + 2 < range.end && isHexDigit(chars[i + 1].value)
            && isHexDigit(chars[i + 2].value)) {
            i += 2;
            continue;
        }
        // Characters of one reference (a named one may stand for two) share one edit.
        if (!edits.empty() && edits.back().begin == chars[i].begin)
            continue;
        std::string escapes;
        for (std::size_t j = i; j < range.end && chars[j].begin == chars[i].begin; ++j) {
            std::string bytes;
            appendUtf8(bytes, chars[j].value);
            for (const char byte : bytes) {
                const auto b = static_cast<unsigned char>(byte);
                escapes += { '%', kHex[b >> 4], kHex[b & 15] };
            }
        }
        PageEdit edit { chars[i].begin, chars[i].end, {} };
        writer.append(edit.replacement, escapes);
        edits.push_back(std::move(edit));
    }
}

struct StrongPass {
    std::vector<PageEdit> edits;
    std::vector<Finding> addresses; // those the edits change, at their offsets in the page
};

Finding finding(const std::vector<SourceChar>& chars, std::u32string_view values, TextRange range)
{
    std::string text;
    for (std::size_t i = range.begin; i < range.end; ++i)
        appendUtf8(text, values[i]);
    return { FindingKind::Readable, chars[range.begin].begin, std::move(text), {} };
}

// The edits of the stronger form over a page that protectPage leaves as it is.
StrongPass strongPass(std::string_view page, std::size_t bomLength, Writer& writer)
{
    StrongPass pass;
    const ParsedPage parsed(page, bomLength);
    std::vector<SourceChar> chars;
    for (const PageSpan& span : parsed.spans()) {
        if (span.kind != SpanKind::Text && span.kind != SpanKind::Attribute)
            continue; // no comment or percent-escape means anything there
        const std::string_view bytes = page.substr(span.begin, span.end - span.begin);
        if (bytes.find('&') == std::string_view::npos && bytes.find('@') == std::string_view::npos)
            continue;
        const bool attribute = span.kind == SpanKind::Attribute;
        chars.clear();
        decodeSource(page, span.begin, span.end,
            attribute ? SourceContext::Attribute : SourceContext::Text, chars);
        if (!sameText(chars, span.parsed))
            continue; // text across markup the parser dropped: as protectPage leaves it
        const std::u32string values = sourceValues(chars);
        if (attribute) {
            const std::optional<TextRange> url = mailtoUrl(values);
            if (!url)
                continue;
            const std::u32string_view inUrl = std::u32string_view(values).substr(0, url->end);
            for (const TextRange& address : findAddresses(inUrl)) {
                if (address.begin < url->begin + 7)
                    continue; // before or in the scheme
                pass.addresses.push_back(finding(chars, values, address));
                percentEncode(chars, address, writer, pass.edits);
            }
        } else if (takesComment(page, span)) {
            for (const TextRange& address : findAddresses(values)) {
                std::size_t at = address.begin;
                while (values[at] != U'@')
                    ++at;
                pass.addresses.push_back(finding(chars, values, address));
                pass.edits.push_back({ chars[at].begin, chars[at].begin, std::string(kSeparator) });
            }
        }
    }
    return pass;
}

// The offset in the page of an offset in the page with the edits made; nullopt inside an edit.
std::optional<std::size_t> beforeEdits(std::size_t offset, const std::vector<PageEdit>& edits)
{
    std::ptrdiff_t shift = 0;
    for (const PageEdit& edit : edits) {
        const std::size_t begin = edit.begin + static_cast<std::size_t>(shift);
        if (offset < begin)
            break;
        if (offset < begin + edit.replacement.size())
            return std::nullopt;
        shift += static_cast<std::ptrdiff_t>(edit.replacement.size())
            - static_cast<std::ptrdiff_t>(edit.end - edit.begin);
    }
    return offset - static_cast<std::size_t>(shift);
}

} // namespace

ProtectedPage protectPageStrongly(std::string_view page, const ProtectSettings& settings)
{
    ProtectedPage result = protectPage(page, settings);
    if (result.outcome != PageOutcome::Html)
        return result;
    const std::string first = applyEdits(page, result.edits);
    std::optional<ReferenceMix> mix;
    if (settings.mix)
        mix.emplace(settings.mixSeed ? *settings.mixSeed : pageSeed(page));
    Writer writer(settings.radix, mix);
    StrongPass pass = strongPass(first, result.bomLength, writer);
    if (pass.edits.empty())
        return result;
    std::sort(pass.edits.begin(), pass.edits.end(),
        [](const PageEdit& a, const PageEdit& b) { return a.begin < b.begin; });
    const std::size_t found = result.findings.size();
    for (Finding& address : pass.addresses) {
        const std::optional<std::size_t> original = beforeEdits(address.offset, result.edits);
        const auto known = [&](const Finding& f) { return original && f.offset == *original; };
        if (!original
            || std::any_of(result.findings.begin(),
                result.findings.begin() + static_cast<std::ptrdiff_t>(found), known))
            continue; // protectPage has found it already
        address.offset = *original;
        result.findings.push_back(std::move(address));
    }
    std::stable_sort(result.findings.begin(), result.findings.end(),
        [](const Finding& a, const Finding& b) { return a.offset < b.offset; });
    std::string out = applyEdits(first, pass.edits);
    // A comment can end an address the pattern took before another ("a@b.c@d.org"), which
    // leaves one more: the passes again until neither changes anything, so that a second run
    // does not either.
    static constexpr int kMaxRounds = 16;
    for (int round = 0; round < kMaxRounds; ++round) {
        const ProtectedPage again = protectPage(out, settings);
        std::string next = applyEdits(out, again.edits);
        StrongPass more = strongPass(next, result.bomLength, writer);
        if (again.edits.empty() && more.edits.empty())
            break;
        std::sort(more.edits.begin(), more.edits.end(),
            [](const PageEdit& a, const PageEdit& b) { return a.begin < b.begin; });
        out = applyEdits(next, more.edits);
    }
    result.edits = { { 0, page.size(), std::move(out) } };
    return result;
}

} // namespace entiform
