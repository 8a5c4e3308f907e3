// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
#include "PageProtector.h"

#include "AddressPattern.h"
#include "DeclaredCharset.h"
#include "JsonStrings.h"
#include "PageInput.h"
#include "ParsedPage.h"
#include "SourceDecoder.h"
#include "SpanEdits.h"
#include "Utf8Sequence.h"

#include <algorithm>
#include <cstring>
#include <span>

namespace entiform {

namespace {

bool mayHoldAddress(std::string_view bytes, SpanKind kind)
{
    const auto has = [&](char c) { return std::memchr(bytes.data(), c, bytes.size()) != nullptr; };
    return has('@') || has('&') || (kind == SpanKind::Attribute && has(':'));
}

// The ">" that ends the tag at page[at] ("<"), before end; end when there is none. A quoted
// attribute value may hold ">"; the values the parser reports (inner, in page order) are
// skipped whole, so that what an edit writes into them cannot move the tag's end.
std::size_t tagEnd(
    std::string_view page, std::size_t at, std::size_t end, std::span<const PageSpan> inner)
{
    const auto valueAt = [&](std::size_t p) -> const PageSpan* {
        const auto it = std::lower_bound(inner.begin(), inner.end(), p,
            [](const PageSpan& span, std::size_t offset) { return span.begin < offset; });
        return it != inner.end() && it->begin == p ? &*it : nullptr;
    };
    const bool markup = page[at + 1] == '!' || page[at + 1] == '?';
    bool afterEquals = false;
    for (std::size_t p = at + 1; p < end; ++p) {
        const char c = page[p];
        const PageSpan* value = valueAt(p);
        if (value && value->end > p) {
            p = value->end - 1; // a value, unquoted or after a quote this scan did not take
            afterEquals = false;
            continue;
        }
        if (c == '>')
            return p;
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
            if (page[tag] == '<'
                && (((next | 0x20) >= 'a' && (next | 0x20) <= 'z') || next == '/' || next == '!'
                    || next == '?'))
                break;
        }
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

} // namespace

ProtectedPage protectPage(std::string_view page, const ProtectSettings& settings)
{
    ProtectedPage result;
    const PageCheck check = checkPage(page);
    result.outcome = check.outcome;
    result.detail = check.detail;
    result.bomLength = check.bomLength;
    if (result.outcome != PageOutcome::Html)
        return result;

    const ParsedPage parsed(page, result.bomLength);
    for (const std::string& charset : parsed.declaredCharsets()) {
        if (!isUtf8Label(charset)) {
            result.outcome = PageOutcome::OtherCharset;
            result.detail = charset;
            return result;
        }
    }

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
        const bool exact = decodeSpan(
            page, span, std::span<const PageSpan>(spans.data() + i + 1, innerEnd - i - 1), chars);
        const std::u32string values = sourceValues(chars);
        if (!exact) {
            addFindings(chars, values, FindingKind::Unsure, {}, result.findings);
            continue;
        }
        std::vector<TextRange> targets;
        const std::optional<TextRange> mailto
            = span.kind == SpanKind::Attribute ? mailtoUrl(values) : std::nullopt;
        if (mailto)
            targets.push_back(*mailto);
        else
            targets = findAddresses(values);
        for (const TextRange& target : targets) {
            if (!edits.encode(chars, target))
                continue;
            result.findings.push_back({ FindingKind::Readable, chars[target.begin].begin,
                utf8Of(std::u32string_view(values).substr(target.begin, target.end - target.begin)),
                {} });
        }
    }
    std::stable_sort(result.findings.begin(), result.findings.end(),
        [](const Finding& a, const Finding& b) { return a.offset < b.offset; });
    std::optional<ReferenceMix> mix;
    if (settings.mix)
        mix.emplace(settings.mixSeed ? *settings.mixSeed : pageSeed(page));
    result.edits = edits.render(settings.radix, mix);
    return result;
}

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
