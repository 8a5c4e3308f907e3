// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "EmojiText.h"

#include <cctype>
#include <gtest/gtest.h>
#include <string>

using namespace entiform;

namespace {

// Checks how UTF-16 text is measured in emoji units: how long the sequence at a position is, and
// how many units of a flag lie on either side of one. Each table row becomes its own test, named
// by caseName. There every character other than a letter or digit becomes an underscore, since
// GoogleTest accepts no others, so two rows may not differ in punctuation alone.
template <typename Case> std::string caseName(const testing::TestParamInfo<Case>& param)
{
    std::string name = param.param.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

struct SequenceCase {
    const char* name;
    const char16_t* text;
    qsizetype at;
    qsizetype length;
};

class EmojiSequence : public testing::TestWithParam<SequenceCase> { };

TEST_P(EmojiSequence, LengthFromPosition)
{
    const SequenceCase& c = GetParam();
    EXPECT_EQ(emojiSequenceLength(QStringView(c.text), c.at), c.length);
}

// Lengths count UTF-16 units: the family is three pairs and two joiners, 3 * 2 + 2 = 8, and the
// subdivision flag seven pairs, 14. Zero means no emoji sequence starts there.
INSTANTIATE_TEST_SUITE_P(Sequences, EmojiSequence,
    testing::Values(SequenceCase { "family", u"👨‍👩‍👧x", 0, 8 },
        SequenceCase { "flag", u"🇯🇵🇫🇷", 0, 4 }, SequenceCase { "lone indicator", u"🇯x", 0, 0 },
        SequenceCase { "skin tone", u"👍🏽", 0, 4 },
        SequenceCase { "keycap", u"#️⃣1", 0, 3 },
        SequenceCase { "keycap without selector", u"*⃣", 0, 2 },
        SequenceCase { "digit alone", u"1x", 0, 0 },
        SequenceCase { "text heart with selector", u"❤️", 0, 2 },
        SequenceCase { "text heart alone", u"❤x", 0, 0 },
        SequenceCase { "emoji without selector", u"😀x", 0, 2 },
        SequenceCase { "subdivision flag", u"🏴󠁧󠁢󠁳󠁣󠁴󠁿", 0, 14 },
        SequenceCase { "ZWJ before a letter ends the sequence", u"👨‍x", 0, 2 },
        SequenceCase { "letter", u"a😀", 0, 0 }, SequenceCase { "past the end", u"😀", 2, 0 },
        SequenceCase { "kanji", u"文😀", 0, 0 }),
    caseName<SequenceCase>);

struct FlagCase {
    const char* name;
    const char16_t* text;
    qsizetype at;
    qsizetype after;
    qsizetype before;
};

class FlagSteps : public testing::TestWithParam<FlagCase> { };

TEST_P(FlagSteps, PairsCountFromTheRunsStart)
{
    const FlagCase& c = GetParam();
    const QStringView text(c.text);
    EXPECT_EQ(flagLengthAfter(text, 0, c.at), c.after);
    EXPECT_EQ(flagLengthBefore(text, 0, c.at), c.before);
}

// A flag is two indicators of two units each, so in the first text the flags span 1 to 5 and 5 to
// 9. Position 3 splits a pair, giving 0 both ways.
INSTANTIATE_TEST_SUITE_P(Runs, FlagSteps,
    testing::Values(FlagCase { "start of a pair", u"x🇯🇵🇫🇷", 1, 4, 0 },
        FlagCase { "between two flags", u"x🇯🇵🇫🇷", 5, 4, 4 },
        FlagCase { "inside a flag", u"x🇯🇵🇫🇷", 3, 0, 0 },
        FlagCase { "after the last flag", u"x🇯🇵🇫🇷", 9, 0, 4 },
        FlagCase { "after a lone last indicator", u"🇯🇵🇯", 6, 0, 0 }),
    caseName<FlagCase>);

} // namespace
