// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
#include "ProtectFile.h"

#include "InputName.h"
#include "PageFile.h"
#include "PageProtector.h"
#include "SourcePosition.h"
#include "StrongProtector.h"

namespace entiform {

namespace {

// Begins the messages about failed and skipped files; the count printed for verbose goes without
// it.
constexpr const char* kProgram = "entiform-protect: ";

std::string skipReason(const ProtectedPage& page)
{
    // Completes the phrase "skipped: ". There is no default label, so a compiler that warns of
    // unhandled enumerators points here when PageOutcome gains one.
    switch (page.outcome) {
    case PageOutcome::Binary:
        return "a binary file (it holds a NUL byte)";
    case PageOutcome::NotUtf8:
        return "not valid UTF-8 (byte offset " + page.detail + ")";
    case PageOutcome::OtherCharset:
        return "it declares the encoding '" + page.detail
            + "', in which a byte of ASCII can be part of another character";
    case PageOutcome::UnknownCharset:
        return "it declares the encoding '" + page.detail + "', which names no encoding";
    case PageOutcome::MixedCharsets:
        return "it declares more than one encoding ('" + page.detail + "')";
    case PageOutcome::OverBudget:
        return page.detail + ", which the parser would take too long for";
    case PageOutcome::Utf16:
        return "it is " + page.detail + " (it begins with a byte order mark), not UTF-8";
    case PageOutcome::Html:
        break;
    }
    return {};
}

// A suffix for a line of --check, with its leading space; a readable address needs none.
std::string note(const Finding& finding)
{
    switch (finding.kind) {
    case FindingKind::Readable:
        return {};
    case FindingKind::Unsure:
        return " (beside markup the parser dropped: left as it is)";
    case FindingKind::Unreachable:
        break;
    }
    // A place other than these two is an element's name, so "style" becomes " (in <style>: no
    // reference can reach it)".
    const std::string place(finding.place);
    if (place == "comment")
        return " (in a comment: no reference can reach it)";
    if (place == "CDATA")
        return " (in a CDATA section: no reference can reach it)";
    return " (in <" + place + ">: no reference can reach it)";
}

// The lines of --check; without notes, those of the addresses no reference can reach are left out.
std::string checkLines(
    const std::string& name, std::string_view page, const ProtectedPage& result, bool notes)
{
    std::string lines;
    SourcePosition position(page);
    for (const Finding& finding : result.findings) {
        // Only unreachable addresses are dropped; unsure ones stay listed even without notes,
        // because they also count as readable.
        if (!notes && finding.kind == FindingKind::Unreachable)
            continue;
        const LineColumn at = position.at(finding.offset);
        // Gives lines such as "index.html:12:5: ADDRESS", then the note, if there is one.
        lines += name + ":" + std::to_string(at.line) + ":" + std::to_string(at.column) + ": "
            + finding.address + note(finding) + "\n";
    }
    return lines;
}

} // namespace

// Prints nothing itself: several calls may run at once, so text and messages travel in the outcome
// and the caller writes them in file order. A failed outcome leads to exit status 2, a skipped one
// to 1.
FileOutcome protectFile(const std::string& path, const ProtectOptions& options,
    std::FILE* standardInput, std::size_t maxBytes)
{
    FileOutcome outcome;
    const std::string name = inputDisplayName(path);
    const bool check = options.action == ProtectAction::Check;
    // -i and --check open no FIFO or device: reading one may wait for ever or change it.
    const bool regularOnly = options.inPlace || check;
    // The check for a regular file applies to named paths; standard input may well be a pipe.
    PageRead read
        = path == "-" ? readPage(standardInput, maxBytes) : readPage(path, maxBytes, regularOnly);
    if (read.outcome == PageRead::Outcome::NotRegular) {
        outcome.skipped = true;
        outcome.err = kProgram + name + ": skipped: not a regular file, which is never opened\n";
        return outcome;
    }
    if (read.outcome == PageRead::Outcome::Failed) {
        outcome.failed = true;
        outcome.err = kProgram + name + ": cannot read it: " + read.error + "\n";
        return outcome;
    }
    if (read.outcome == PageRead::Outcome::TooLarge) {
        outcome.skipped = true;
        // The shift turns bytes into whole MiB: 16777216 becomes 16.
        outcome.err = kProgram + name + ": skipped: larger than " + std::to_string(maxBytes >> 20)
            + " MiB\n";
        return outcome;
    }

    // The values are matched by position, so their order must follow the fields of
    // ProtectSettings. The last one asks for unreachable addresses, which only --check reports.
    const ProtectSettings settings { options.radix, options.mix, options.mixSeed, check };
    const ProtectedPage page = options.strong ? protectPageStrongly(read.bytes, settings)
                                              : protectPage(read.bytes, settings);
    if (page.outcome != PageOutcome::Html) {
        outcome.skipped = true;
        outcome.err = kProgram + name + ": skipped: " + skipReason(page) + "\n";
        // When pages go to the output, a skipped one is passed on unchanged, so nothing is missing
        // from the result. With -i the file is left alone.
        if (!check && !options.inPlace)
            outcome.out = std::move(read.bytes);
        return outcome;
    }
    if (check) {
        // Unsure addresses count as readable, since they stand in the source and no edit covers
        // them: 5 findings with 2 unreachable give 3 readable and 2 notes.
        outcome.readable = page.findings.size() - unreachableCount(page.findings);
        outcome.notes = page.findings.size() - outcome.readable;
        // For a page of another encoding the findings' offsets belong to its UTF-8 text, so lines
        // and columns must be counted there and not in the bytes read.
        outcome.out = checkLines(name, page.text.empty() ? std::string_view(read.bytes) : page.text,
            page, options.strict || !options.quiet);
        return outcome;
    }
    // With -i a page without edits is not rewritten at all.
    if (page.edits.empty()) {
        if (!options.inPlace)
            outcome.out = std::move(read.bytes);
        return outcome;
    }
    // The edits are offsets of the bytes as read, whatever the encoding, so they are never applied
    // to page.text.
    std::string protectedPage = applyEdits(read.bytes, page.edits);
    if (options.inPlace) {
        // An empty string means success. Returning on an error also skips the verbose line, which
        // would claim protection for a file that was not rewritten.
        const std::string error = replaceFile(path, protectedPage, read.status);
        if (!error.empty()) {
            outcome.failed = true;
            outcome.err = kProgram + name + ": cannot rewrite it: " + error + "\n";
            return outcome;
        }
    } else {
        outcome.out = std::move(protectedPage);
    }
    if (options.verbose) {
        // Counts the readable kind alone, because unsure addresses got no edit.
        const std::size_t count = readableCount(page.findings);
        outcome.err = name + ": " + std::to_string(count)
            + (count == 1 ? " address protected\n" : " addresses protected\n");
    }
    return outcome;
}

} // namespace entiform
