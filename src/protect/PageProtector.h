// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace entiform {

struct ProtectSettings {
    std::int16_t radix = 10; // 10 or 16
    bool mix = false; // decimal or hexadecimal at random for each reference
    std::optional<std::uint64_t> mixSeed; // without one, the seed comes from the page's bytes
    bool findUnreachable = false; // also list the addresses of scripts, styles and comments
};

enum class PageOutcome {
    Html, // parsed: see edits and findings
    Binary, // holds a NUL byte
    NotUtf8, // see detail: the offset of the first invalid byte; it declares no encoding
    OtherCharset, // see detail: the encoding it declares, not ASCII-compatible
    UnknownCharset, // see detail: the label it declares, which names no encoding
    MixedCharsets, // see detail: the labels, which name more than one encoding
    Utf16, // see detail: UTF-16BE or UTF-16LE, as its byte order mark says
    OverBudget, // see detail: the markup that would make the parser too slow (MarkupBudget.h)
};

enum class FindingKind {
    Readable, // in text or an attribute value: the edits encode it
    Unreachable, // in raw text, a comment or CDATA, where no reference is decoded
    Unsure, // in text whose source also holds markup the parser dropped: left as it is
};

// An address (or a mailto: URL) that a reader of the page's source can read.
struct Finding {
    FindingKind kind;
    std::size_t offset; // of its first character in the page
    std::string address; // its text, references decoded
    std::string_view place; // Unreachable: "script", "style", "comment", "CDATA", ...
};

// Bytes [begin, end) of the page, literal characters, replaced by references to the same
// characters.
struct PageEdit {
    std::size_t begin;
    std::size_t end;
    std::string replacement;
};

struct ProtectedPage {
    PageOutcome outcome = PageOutcome::Html;
    std::string detail;
    std::vector<PageEdit> edits; // in page order, none overlapping
    std::vector<Finding> findings; // in page order
    std::size_t bomLength = 0; // of a UTF-8 byte order mark at the start
    // Html: the name of the encoding it declares; empty for UTF-8 (declared or not).
    std::string encoding;
    // For a page of another encoding, its text as UTF-8: the offsets of the findings are of
    // this text (those of the edits are of the page).
    std::string text;
};

// Finds every readable e-mail address of an HTML page and the edits that encode it: in text and
// attribute values, the characters of each address that are not yet references, and a whole
// mailto: URL in an attribute; in the strings of a script of JSON, JSON's escapes. Nothing else
// is edited. The page is UTF-8 (with or without a byte order mark), or declares an encoding in
// which every byte below 0x80 is that ASCII character (see PageEncoding.h). A page that is
// binary, UTF-16, not UTF-8 without declaring another encoding, or declares another encoding
// gets no edits.
ProtectedPage protectPage(std::string_view page, const ProtectSettings& settings);

// The page with the edits made.
std::string applyEdits(std::string_view page, const std::vector<PageEdit>& edits);

// How many of the findings the edits protect (those of kind Readable).
std::size_t readableCount(const std::vector<Finding>& findings);
// How many of the findings no reference can reach (those of kind Unreachable).
std::size_t unreachableCount(const std::vector<Finding>& findings);

} // namespace entiform
