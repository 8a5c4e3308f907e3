// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "LeadingInteger.h"

#include <gtest/gtest.h>
#include <limits>

using namespace entiform;

namespace {

// Runs leadingInteger() over tables of texts and the 32-bit numbers expected from them. They fix
// three rules: reading stops at the first character that does not belong to the number, a text
// without a leading number gives 0, and a number out of range stops at the nearest limit.
constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kInt32Min = std::numeric_limits<std::int32_t>::min();

struct Case {
    const char* text;
    std::int32_t expected;
};

TEST(LeadingInteger, ReadsTheLeadingDecimalNumber)
{
    // Blanks and tabs may come first, then at most one sign, which the digits must follow
    // directly: "- 5" and "+-5" give 0. "0x1F" gives 0 because reading ends at the x.
    const Case cases[] = {
        { "640", 640 }, { "700.5", 700 }, { "700abc", 700 }, { "abc", 0 }, { "-1200", -1200 },
        { "+5", 5 }, { "  42", 42 }, { "\t7", 7 }, { "1", 1 }, { "-1", -1 }, { "0", 0 },
        { "-0", 0 }, { "007", 7 }, { "12 34", 12 }, { "0x1F", 0 }, { "", 0 }, { "-", 0 },
        { "+", 0 }, { "+-5", 0 }, { "- 5", 0 }, { "\xEF\xBC\x91", 0 }, // full-width digit one
    };
    for (const Case& c : cases)
        EXPECT_EQ(leadingInteger(c.text), c.expected) << '"' << c.text << '"';
}

TEST(LeadingInteger, ClampsBeyondThirtyTwoBits)
{
    // 4294967296 is 2^32 and would wrap to 0, so it tells clamping from cutting off. The last row
    // shows that the value counts and not the number of digits: leading zeros do not overflow.
    const Case cases[] = {
        { "2147483647", kInt32Max },
        { "2147483648", kInt32Max },
        { "4294967296", kInt32Max },
        { "-2147483648", kInt32Min },
        { "-2147483649", kInt32Min },
        { "99999999999999999999999999999999", kInt32Max },
        { "-99999999999999999999999999999999", kInt32Min },
        { "00000000000000000000000000000012", 12 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(leadingInteger(c.text), c.expected) << '"' << c.text << '"';
}

TEST(LeadingInteger, StopsAtNul)
{
    // The literal is split because "\034" would be a single octal escape. The view covers 5 bytes,
    // 1 2 NUL 3 4, so the function itself has to stop at the NUL.
    EXPECT_EQ(leadingInteger(QByteArrayView("12\0"
                                            "34",
                  5)),
        12);
}

} // namespace
