// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
#include "AddressPattern.h"
#include "Utf8Sequence.h"
#include "Utf8Stream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace entiform;

namespace {

std::u32string fromUtf8(std::string_view text)
{
    std::u32string out;
    Utf8Stream reader;
    reader.begin();
    reader.feed(text, [&](char32_t c) { out += c; });
    return out;
}

std::string toUtf8(std::u32string_view text)
{
    std::string out;
    for (const char32_t c : text)
        appendUtf8(out, c);
    return out;
}

struct AddressCase {
    const char* name;
    const char* text;
    std::vector<std::string> addresses; // what the pattern finds, in order
};

void PrintTo(const AddressCase& c, std::ostream* os) { *os << c.name; }

class AddressPatternCase : public testing::TestWithParam<AddressCase> { };

TEST_P(AddressPatternCase, FindsTheAddresses)
{
    const AddressCase& c = GetParam();
    const std::u32string text = fromUtf8(c.text);
    std::vector<std::string> found;
    for (const TextRange& range : findAddresses(text))
        found.push_back(
            toUtf8(std::u32string_view(text).substr(range.begin, range.end - range.begin)));
    EXPECT_EQ(found, c.addresses);
}

const AddressCase kAddresses[] = {
    { "Plain", "user@example.com", { "user@example.com" } },
    { "InASentence", "Write to user@example.com, please.", { "user@example.com" } },
    { "DotAtom", "first.last@mail.example.org", { "first.last@mail.example.org" } },
    { "UsualCharacters", "a_b%c+d-e@example.com", { "a_b%c+d-e@example.com" } },
    { "RareCharacters", "x!#$*^`{|}~@example.com", { "x!#$*^`{|}~@example.com" } },
    { "SubDomains", "u@a.b-c.d.example", { "u@a.b-c.d.example" } },
    { "TrailingDot", "mail u@example.com.", { "u@example.com" } },
    { "LeadingDotOfLocalPart", ".u@example.com", { "u@example.com" } },
    { "DoubleDotInLocalPart", "a..b@example.com", { "b@example.com" } },
    { "DotBeforeAt", "a.@example.com", {} },
    { "NoDotInDomain", "user@localhost", {} },
    { "NumericLastLabel", "pkg@1.2.3", {} },
    // A harvester still finds the address before a label that begins with a digit.
    { "DigitLabelAfter", "me@example.org.1 a@b.example.2024, x@1.example.2",
        { "me@example.org", "a@b.example", "x@1.example" } },
    { "DigitLabelsOnly", "pkg@example.1.2", {} },
    { "EmptyLocalPart", "@example.com", {} },
    { "EmptyDomain", "user@", {} },
    { "LabelWithLeadingHyphen", "u@-a.example.com", {} },
    { "HyphensAfter", "u@example.com-- or u@a-.example", { "u@example.com" } },
    { "DoubleDotInDomain", "u@example..com", {} },
    { "InAngleBrackets", "<user@example.com>", { "user@example.com" } },
    { "InQuotes", "'user@example.com'", { "user@example.com" } },
    { "UrlUserinfo", "http://user@example.com/path", { "user@example.com" } },
    { "UrlUserinfoWithPassword", "ftp://user:secret@example.com/", { "secret@example.com" } },
    { "QueryParameter", "?to=user@example.com&x=1", { "user@example.com" } },
    { "AfterAnAmpersand", "a&b@example.com", { "b@example.com" } },
    { "Two", "a@example.com b@example.org", { "a@example.com", "b@example.org" } },
    { "TwoAts", "a@b@example.com", { "b@example.com" } },
    { "Japanese", "ユーザー@例え.テスト", { "ユーザー@例え.テスト" } },
    { "Greek", "δοκιμή@παράδειγμα.δοκιμή", { "δοκιμή@παράδειγμα.δοκιμή" } },
    { "Umlaut", "user@bücher.de", { "user@bücher.de" } },
    { "IdeographicFullStop", "ユーザー@例え。テスト", {} },
    { "FullWidthAt", "user＠example.com", {} },
    { "NoBreakSpaceEnds", "x\u00A0user@example.com\u00A0y", { "user@example.com" } },
    { "Punycode", "u@xn--bcher-kva.example", { "u@xn--bcher-kva.example" } },
};
INSTANTIATE_TEST_SUITE_P(Pattern, AddressPatternCase, testing::ValuesIn(kAddresses),
    [](const auto& test) { return std::string(test.param.name); });

struct MailtoCase {
    const char* name;
    const char* value;
    bool isMailto;
    std::size_t begin;
    std::size_t end;
};

class MailtoUrlCase : public testing::TestWithParam<MailtoCase> { };

TEST_P(MailtoUrlCase, FindsTheUrl)
{
    const MailtoCase& c = GetParam();
    const auto range = mailtoUrl(fromUtf8(c.value));
    ASSERT_EQ(range.has_value(), c.isMailto);
    if (range) {
        EXPECT_EQ(range->begin, c.begin);
        EXPECT_EQ(range->end, c.end);
    }
}

const MailtoCase kMailto[] = {
    { "Plain", "mailto:u@example.com", true, 0, 20 },
    { "Capitals", "MailTo:u@example.com", true, 0, 20 },
    { "Spaces", "  mailto:u@example.com \n", true, 2, 22 },
    { "NoAddress", "mailto:", true, 0, 7 },
    { "NotAtTheStart", "x mailto:u@example.com", false, 0, 0 },
    { "OtherScheme", "mailtox:u@example.com", false, 0, 0 },
    { "Short", "mail", false, 0, 0 },
};
INSTANTIATE_TEST_SUITE_P(Mailto, MailtoUrlCase, testing::ValuesIn(kMailto),
    [](const auto& test) { return std::string(test.param.name); });

} // namespace
