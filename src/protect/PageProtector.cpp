// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
#include "PageProtector.h"

#include "AddressPattern.h"
#include "DeclaredCharset.h"
#include "JsonStrings.h"
#include "MarkupBudget.h"
#include "PageEncoding.h"
#include "PageInput.h"
#include "ParsedPage.h"
#include "SourceDecoder.h"
#include "SpanEdits.h"
#include "TranscodedPage.h"
#include "Utf8Sequence.h"

#include <algorithm>
#include <cstring>
#include <span>

namespace entiform {

namespace {

// Finds the addresses in an HTML page and works out the edits that encode them, leaving the page
// itself untouched. protectPage checks and parses the page, then takes the parser's spans in
// order: mayHoldAddress sorts out those not worth decoding, decodeSpan maps the others back to
// their source characters, and the ranges found go to SpanEdits. Spans that cannot be edited with
// certainty yield findings only. applyEdits is a separate step, to be given the same page the
// edits were made from.
bool mayHoldAddress(std::string_view bytes, SpanKind kind)
{
    const auto has = [&](char c) { return std::memchr(bytes.data(), c, bytes.size()) != nullptr; };
    // A reference such as "&#64;" can stand for the "@", so "&" is enough to go on; a ":" in an
    // attribute may belong to a mailto: URL.
    return has('@') || has('&') || (kind == SpanKind::Attribute && has(':'));
}

// The ">" that ends the tag at page[at] ("<"), before end; end when there is none. A quoted
// attribute value may hold ">"; the values the parser reports (inner, in page order) are
// skipped whole, so that what an edit writes into them cannot move the tag's end.
std::size_t tagEnd(
    std::string_view page, std::size_t at, std::size_t end, std::span<const PageSpan> inner)
{
    const auto valueAt = [&](std::size_t p) -> const PageSpan* {
        // The binary search needs inner sorted by begin.
        const auto it = std::lower_bound(inner.begin(), inner.end(), p,
            [](const PageSpan& span, std::size_t offset) { return span.begin < offset; });
        return it != inner.end() && it->begin == p ? &*it : nullptr;
    };
    const bool markup = page[at + 1] == '!' || page[at + 1] == '?';
    bool afterEquals = false;
    for (std::size_t p = at + 1; p < end; ++p) {
        const char c = page[p];
        const PageSpan* value = valueAt(p);
        // An empty value has nothing to skip. For others p goes to the last character, as the
        // loop's own step then moves past it.
        if (value && value->end > p) {
            p = value->end - 1; // a value, unquoted or after a quote this scan did not take
            afterEquals = false;
            continue;
        }
        if (c == '>')
            return p;
        // A quote opens a value only after "="; elsewhere in a tag, and in "<!" or "<?" markup, it
        // is an ordinary character.
        if (!markup && afterEquals && (c == '"' || c == '\'')) {
            value = valueAt(p + 1);
            const std::size_t close = value ? value->end : page.find(c, p + 1);
            if (close == std::string_view::npos || close >= end)
                return end;
            p = close;
            afterEquals = false;
        } else if (c == '=') {
            afterEquals = true;
        } else if (c != ' ' && c != '\t' && c != '\n' && c != '\f' && c != '\r') {
            afterEquals = false;
        }
    }
    return end;
}

// The characters of a span, decoded from its source; whether they are the parser's text.
// inner: the spans that begin inside this one (the attributes of tags that made no node).
bool decodeSpan(std::string_view page, const PageSpan& span, std::span<const PageSpan> inner,
    std::vector<SourceChar>& chars)
{
    const SourceContext context
        = span.kind == SpanKind::Attribute ? SourceContext::Attribute : SourceContext::Text;
    chars.clear();
    // The span is first decoded as one piece, and split at tags only if that does not give the
    // parser's text.
    decodeSource(page, span.begin, span.end, context, chars);
    if (sameText(chars, span.parsed))
        return true;
    // Text that runs across tags the parser dropped ("a</span>b"): the pieces between them.
    chars.clear();
    std::size_t p = span.begin;
    std::size_t nextInner = 0;
    while (p < span.end) {
        while (nextInner < inner.size() && inner[nextInner].end <= p)
            ++nextInner;
        // A value the parser reports is never text; and what an edit writes into it must not
        // change where this scan finds tags.
        const std::size_t innerBegin
            = nextInner < inner.size() ? std::max(inner[nextInner].begin, p) : span.end;
        std::size_t tag = p;
        for (; tag + 1 < span.end && tag < innerBegin; ++tag) {
            const char next = page[tag + 1];
            // A "<" starts a tag only before a letter, "/", "!" or "?"; the one in "a < b" stays
            // text.
            if (page[tag] == '<'
                && (((next | 0x20) >= 'a' && (next | 0x20) <= 'z') || next == '/' || next == '!'
                    || next == '?'))
                break;
        }
        // A reported value comes before the next tag: the text up to it is decoded and the scan
        // resumes after it, at least one character on, so that an empty value cannot stall the
        // loop.
        if (tag >= innerBegin && innerBegin < span.end) {
            decodeSource(page, p, innerBegin, context, chars);
            p = std::max(inner[nextInner].end, innerBegin + 1);
            ++nextInner;
            continue;
        }
        if (tag + 1 >= span.end) {
            decodeSource(page, p, span.end, context, chars);
            break;
        }
        decodeSource(page, p, tag, context, chars);
        const std::size_t close = tagEnd(page, tag, span.end, inner);
        // A tag that does not close within the span leaves the mapping uncertain, so the caller
        // must not edit it.
        if (close == span.end)
            return false;
        p = close + 1;
    }
    return sameText(chars, span.parsed);
}

std::string utf8Of(std::u32string_view text)
{
    std::string out;
    for (const char32_t c : text)
        appendUtf8(out, c);
    return out;
}

void addFindings(const std::vector<SourceChar>& chars, const std::u32string& values,
    FindingKind kind, std::string_view place, std::vector<Finding>& findings)
{
    // The ranges index values and chars alike, so the two must match one to one.
    for (const TextRange& range : findAddresses(values)) {
        if (std::none_of(chars.begin() + static_cast<std::ptrdiff_t>(range.begin),
                chars.begin() + static_cast<std::ptrdiff_t>(range.end),
                [](const SourceChar& c) { return c.literal; }))
            continue; // no character of it is readable
        findings.push_back({ kind, chars[range.begin].begin,
            utf8Of(std::u32string_view(values).substr(range.begin, range.end - range.begin)),
            place });
    }
}

void encodeTargets(const std::vector<SourceChar>& chars, std::u32string_view values,
    const std::vector<TextRange>& targets, SpanEdits& edits, std::vector<Finding>& findings)
{
    for (const TextRange& target : targets) {
        if (!edits.encode(chars, target))
            continue;
        findings.push_back({ FindingKind::Readable, chars[target.begin].begin,
            utf8Of(values.substr(target.begin, target.end - target.begin)), {} });
    }
}

// Spans longer than this are read a piece at a time.
constexpr std::size_t kLongSpan = std::size_t { 64 } << 10;

// Protects a long span a piece at a time, each ending before a space or tab (which no address
// or reference holds), so that memory stays that of a piece. False, with nothing marked or
// found, when the span is not exactly the parser's text or is a mailto: URL: it is then
// protected whole.
bool protectLongSpan(
    std::string_view page, const PageSpan& span, SpanEdits& edits, std::vector<Finding>& findings)
{
    const SourceContext context
        = span.kind == SpanKind::Attribute ? SourceContext::Attribute : SourceContext::Text;
    const std::size_t marked = edits.size();
    const std::size_t found = findings.size();
    std::string_view parsed = span.parsed;
    std::vector<SourceChar> chars;
    std::size_t p = span.begin;
    while (p < span.end) {
        std::size_t stop = std::min(p + kLongSpan, span.end);
        while (stop < span.end && page[stop] != ' ' && page[stop] != '\t')
            ++stop;
        chars.clear();
        decodeSource(page, p, stop, context, chars);
        const std::size_t matched = matchedText(chars, parsed);
        const std::u32string values = sourceValues(chars);
        if (matched == std::string_view::npos
            || (p == span.begin && span.kind == SpanKind::Attribute && mailtoUrl(values))) {
            edits.truncate(marked);
            findings.resize(found);
            return false;
        }
        parsed.remove_prefix(matched);
        encodeTargets(chars, values, findAddresses(values), edits, findings);
        p = stop;
    }
    if (!parsed.empty()) {
        edits.truncate(marked);
        findings.resize(found);
        return false;
    }
    return true;
}

// The encoding the page's meta elements declare, with the label of the first; a page whose
// labels name more than one encoding gets MixedCharsets.
struct Declared {
    std::string label;
    PageEncoding encoding;
    bool mixed = false;
};

std::optional<Declared> declaredEncoding(const std::vector<std::string>& labels)
{
    std::optional<Declared> declared;
    for (const std::string& label : labels) {
        PageEncoding encoding = encodingOfLabel(label);
        if (!declared) {
            declared = Declared { label, std::move(encoding) };
        } else if (encoding.name != declared->encoding.name || encoding.name.empty()) {
            declared->mixed = true;
            declared->label += "', '" + label;
        }
    }
    return declared;
}

// The edits and findings of a parsed UTF-8 page.
void protectParsed(std::string_view page, const ParsedPage& parsed, const ProtectSettings& settings,
    std::uint64_t seed, ProtectedPage& result)
{
    SpanEdits edits;
    std::vector<SourceChar> chars;
    const std::vector<PageSpan>& spans = parsed.spans();
    for (std::size_t i = 0; i < spans.size(); ++i) {
        const PageSpan& span = spans[i];
        const std::string_view bytes = page.substr(span.begin, span.end - span.begin);
        // The strings of JSON take escapes; a script that is not JSON alone, or whose "<!--"
        // changes how it ends, is raw text.
        if (span.kind == SpanKind::Json && bytes.find('@') != std::string_view::npos
            && bytes.find("<!--") == std::string_view::npos) {
            bool json = false;
            for (const std::vector<SourceChar>& string : jsonStrings(page, span.begin, span.end)) {
                json = true;
                const std::u32string values = sourceValues(string);
                for (const TextRange& target : findAddresses(values)) {
                    if (edits.encodeJson(string, target))
                        result.findings.push_back(
                            { FindingKind::Readable, string[target.begin].begin,
                                utf8Of(std::u32string_view(values).substr(
                                    target.begin, target.end - target.begin)),
                                {} });
                }
            }
            if (json)
                continue;
        }
        if (span.kind == SpanKind::Raw || span.kind == SpanKind::Json) {
            if (!settings.findUnreachable || bytes.find('@') == std::string_view::npos)
                continue;
            chars.clear();
            readRawSource(page, span.begin, span.end, chars);
            addFindings(
                chars, sourceValues(chars), FindingKind::Unreachable, span.place, result.findings);
            continue;
        }
        if (!mayHoldAddress(bytes, span.kind))
            continue;
        std::size_t innerEnd = i + 1;
        while (innerEnd < spans.size() && spans[innerEnd].begin < span.end)
            ++innerEnd;
        if (span.end - span.begin > kLongSpan && innerEnd == i + 1
            && protectLongSpan(page, span, edits, result.findings))
            continue;
        const bool exact = decodeSpan(
            page, span, std::span<const PageSpan>(spans.data() + i + 1, innerEnd - i - 1), chars);
        const std::u32string values = sourceValues(chars);
        if (!exact) {
            addFindings(chars, values, FindingKind::Unsure, {}, result.findings);
            continue;
        }
        const std::optional<TextRange> mailto
            = span.kind == SpanKind::Attribute ? mailtoUrl(values) : std::nullopt;
        encodeTargets(chars, values,
            mailto ? std::vector<TextRange> { *mailto } : findAddresses(values), edits,
            result.findings);
    }
    std::stable_sort(result.findings.begin(), result.findings.end(),
        [](const Finding& a, const Finding& b) { return a.offset < b.offset; });
    std::optional<ReferenceMix> mix;
    if (settings.mix)
        mix.emplace(seed);
    result.edits = edits.render(settings.radix, mix);
}

} // namespace

ProtectedPage protectPage(std::string_view page, const ProtectSettings& settings)
{
    ProtectedPage result;
    const PageCheck check = checkPage(page);
    result.outcome = check.outcome;
    result.detail = check.detail;
    result.bomLength = check.bomLength;
    if (result.outcome != PageOutcome::Html && result.outcome != PageOutcome::NotUtf8)
        return result;
    if (std::string over = markupOverBudget(page); !over.empty()) {
        result.outcome = PageOutcome::OverBudget;
        result.detail = std::move(over);
        return result;
    }
    const std::uint64_t seed = settings.mixSeed ? *settings.mixSeed : pageSeed(page);

    std::optional<Declared> declared;
    if (result.outcome == PageOutcome::Html) {
        const ParsedPage parsed(page, result.bomLength);
        declared = declaredEncoding(parsed.declaredCharsets());
        if (!declared || (declared->encoding.kind == EncodingKind::Utf8 && !declared->mixed)) {
            protectParsed(page, parsed, settings, seed, result);
            return result;
        }
    } else {
        // Not UTF-8: its meta elements, read as windows-1252 reads them (as ASCII, for them).
        const TranscodedPage probe(page, encodingOfLabel("windows-1252"));
        const ParsedPage parsed(probe.text(), 0);
        declared = declaredEncoding(parsed.declaredCharsets());
        if (!declared || (declared->encoding.kind == EncodingKind::Utf8 && !declared->mixed))
            return result; // NotUtf8
    }
    result.detail = declared->label;
    if (declared->mixed) {
        result.outcome = PageOutcome::MixedCharsets;
        return result;
    }
    if (declared->encoding.kind != EncodingKind::AsciiCompatible || result.bomLength != 0) {
        result.outcome = declared->encoding.name.empty() ? PageOutcome::UnknownCharset
                                                         : PageOutcome::OtherCharset;
        return result;
    }
    // References are ASCII: the page's other bytes stay as they are, and its text, read in its
    // encoding, tells which characters an address has.
    result.outcome = PageOutcome::Html;
    result.detail.clear();
    result.encoding = declared->encoding.name;
    TranscodedPage text(page, declared->encoding);
    {
        const ParsedPage parsed(text.text(), 0);
        protectParsed(text.text(), parsed, settings, seed, result);
    }
    for (PageEdit& edit : result.edits) {
        edit.begin = text.pageOffset(edit.begin);
        edit.end = text.pageOffset(edit.end);
    }
    result.text = text.text();
    return result;
}

// The edits must be in page order and must not overlap, as each copy starts where the previous
// edit ended. Their offsets refer to the unedited page.
std::string applyEdits(std::string_view page, const std::vector<PageEdit>& edits)
{
    std::size_t size = page.size();
    for (const PageEdit& edit : edits)
        size += edit.replacement.size() - (edit.end - edit.begin);
    std::string out;
    out.reserve(size);
    std::size_t p = 0;
    for (const PageEdit& edit : edits) {
        out.append(page.substr(p, edit.begin - p));
        out.append(edit.replacement);
        p = edit.end;
    }
    out.append(page.substr(p));
    return out;
}

namespace {

std::size_t countOf(const std::vector<Finding>& findings, FindingKind kind)
{
    return static_cast<std::size_t>(std::count_if(findings.begin(), findings.end(),
        [kind](const Finding& finding) { return finding.kind == kind; }));
}

} // namespace

std::size_t readableCount(const std::vector<Finding>& findings)
{
    return countOf(findings, FindingKind::Readable);
}

std::size_t unreachableCount(const std::vector<Finding>& findings)
{
    return countOf(findings, FindingKind::Unreachable);
}

} // namespace entiform
