// The plural rules of catalogs: C's precedence, gettext's reading of the
// header, and the rules of languages with two and three forms.
#include <gtest/gtest.h>

#include <string>

#include "cli/PluralRule.h"

namespace norwelt::cli {
namespace {

// Reads the expression for 100 forms, so values below 100 come back unchanged and the rows below
// can test arithmetic through FormFor. A refused expression records a failure and returns 999,
// which no row expects, instead of reading an empty result.
unsigned ValueOf(const char* expression, std::uint64_t n = 0) {
  const auto rule = PluralRule::FromExpression(expression, 100);
  EXPECT_TRUE(rule) << expression;
  return rule ? rule->FormFor(n) : 999;
}

// N stands for n in the expression; rows that don't use n pass 0.
struct Valued {
  const char* Expression;
  std::uint64_t N;
  unsigned Value;
};

// GoogleTest finds this by argument-dependent lookup, so a failing row shows its expression and
// number and not the raw bytes of the struct.
void PrintTo(const Valued& c, std::ostream* os) { *os << c.Expression << " for " << c.N; }

class PluralPrecedence : public testing::TestWithParam<Valued> {};

TEST_P(PluralPrecedence, EvaluatesAsC) {
  EXPECT_EQ(ValueOf(GetParam().Expression, GetParam().N), GetParam().Value) << GetParam().Expression;
}

// Most rows give another value if the grouping is wrong. "17 % 10 % 4" is 7 % 4 = 3, where
// grouping from the right would give 17 % 2 = 1; "2 == 2 < 3" compares 2 with the 1 of 2 < 3 and
// gives 0; "!0 + 1" is 1 + 1 = 2, not !(1) = 0. Dividing by zero gives 0 instead of a crash, and
// "n * 1000" for 1 is 1000, beyond the 100 forms, so form 0.
INSTANTIATE_TEST_SUITE_P(
    Expressions, PluralPrecedence,
    testing::Values(Valued{"2 + 3 * 4", 0, 14}, Valued{"(2 + 3) * 4", 0, 20}, Valued{"10 - 4 - 3", 0, 3},
                    Valued{"80 / 4 / 2", 0, 10}, Valued{"17 % 10 % 4", 0, 3}, Valued{"2 * 9 % 4", 0, 2},
                    Valued{"1 || 0 && 0", 0, 1}, Valued{"2 == 2 < 3", 0, 0}, Valued{"1 < 2 == 1", 0, 1},
                    Valued{"3 > 2 > 1", 0, 0}, Valued{"!0 + 1", 0, 2}, Valued{"!!7", 0, 1},
                    Valued{"1 ? 2 : 3 ? 4 : 5", 0, 2}, Valued{"0 ? 2 : 0 ? 4 : 5", 0, 5},
                    Valued{"0 ? 2 : 1 ? 4 : 5", 0, 4}, Valued{"n ? n > 5 ? 2 : 1 : 0", 7, 2},
                    Valued{"n <= 3", 3, 1}, Valued{"n >= 4", 3, 0}, Valued{"n != 3", 3, 0}, Valued{"n<3", 2, 1},
                    Valued{"  ( n % 10 )  ", 1234, 4}, Valued{"n / 0", 5, 0}, Valued{"n % 0", 5, 0},
                    // Unsigned: 3 - 5 wraps, a value naming no form, so form 0.
                    Valued{"3 - 5", 0, 0}, Valued{"n * 1000", 1, 0}));

// Forms pairs a number with the index of the form expected for it, counted from 0.
struct Language {
  const char* Name;
  const char* Header;
  std::vector<std::pair<std::uint64_t, unsigned>> Forms;
};

void PrintTo(const Language& c, std::ostream* os) { *os << c.Name; }

class LanguageRules : public testing::TestWithParam<Language> {};

// The assertion ends the test when the header is refused, since the loop would otherwise read an
// empty rule.
TEST_P(LanguageRules, GiveEachNumberItsForm) {
  const auto rule = PluralRule::FromHeader(GetParam().Header);
  ASSERT_TRUE(rule) << GetParam().Header;
  for (const auto& [n, form] : GetParam().Forms) EXPECT_EQ(rule->FormFor(n), form) << GetParam().Name << " " << n;
}

// The numbers sit at the edges of each rule. In Polish, 12 ends in 2 but 12 % 100 is neither below
// 10 nor at least 20, so it takes form 2, while 22 takes form 1. In Arabic, 102 % 100 is 2, which
// misses both 3 to 10 and 11 upwards, so it falls to form 5. The Czech header closes its first
// parenthesis before the "?", so reading must go on after it.
INSTANTIATE_TEST_SUITE_P(
    Catalogs, LanguageRules,
    testing::Values(
        Language{"English", "nplurals=2; plural=(n != 1);", {{0, 1}, {1, 0}, {2, 1}, {21, 1}}},
        Language{"French", "nplurals=2; plural=(n > 1);", {{0, 0}, {1, 0}, {2, 1}, {1000000, 1}}},
        Language{"Polish",
                 "nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);",
                 {{0, 2}, {1, 0}, {2, 1}, {4, 1}, {5, 2}, {11, 2}, {12, 2}, {14, 2}, {21, 2}, {22, 1}, {25, 2},
                  {101, 2}, {104, 1}, {112, 2}, {1002, 1}}},
        Language{"Czech", "nplurals=3; plural=(n==1) ? 0 : (n>=2 && n<=4) ? 1 : 2;",
                 {{0, 2}, {1, 0}, {2, 1}, {4, 1}, {5, 2}, {22, 2}}},
        Language{"Russian",
                 "nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);",
                 {{1, 0}, {11, 2}, {21, 0}, {22, 1}, {111, 2}, {5, 2}}},
        Language{"Arabic",
                 "nplurals=6; plural=n==0 ? 0 : n==1 ? 1 : n==2 ? 2 : n%100>=3 && n%100<=10 ? 3 : n%100>=11 ? 4 : 5;",
                 {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {110, 3}, {11, 4}, {99, 4}, {100, 5}, {102, 5}}},
        Language{"Japanese", "nplurals=1; plural=0;", {{0, 0}, {1, 0}, {7, 0}}},
        // Fields in another order, spaces around "=", no ";" at the end.
        Language{"spaced", "plural = n != 1 ; nplurals = 2", {{1, 0}, {3, 1}}}));

TEST(PluralRule, WithoutHeaderIsEnglishs) {
  const PluralRule english;
  EXPECT_EQ(english.Forms(), 2u);
  EXPECT_EQ(english.FormFor(1), 0u);
  EXPECT_EQ(english.FormFor(0), 1u);
  EXPECT_EQ(english.FormFor(2), 1u);
}

// The expression gives 2 for 2, but two forms are only 0 and 1; falling back to 0 keeps the index
// within the translations.
TEST(PluralRule, FormBeyondTheCountIsTheFirst) {
  const auto rule = PluralRule::FromHeader("nplurals=2; plural=n;");
  ASSERT_TRUE(rule);
  EXPECT_EQ(rule->FormFor(1), 1u);
  EXPECT_EQ(rule->FormFor(2), 0u);
}

// Header is a std::string and not a pointer because some rows build theirs from temporaries, which
// would be gone when the test runs.
struct BadRule {
  const char* Why;
  std::string Header;
};

void PrintTo(const BadRule& c, std::ostream* os) { *os << c.Why; }

class BadRules : public testing::TestWithParam<BadRule> {};

TEST_P(BadRules, AreRefused) { EXPECT_FALSE(PluralRule::FromHeader(GetParam().Header)) << GetParam().Header; }

// Wraps n in depth pairs of parentheses: Nested(2) is "((n))".
std::string Nested(int depth) { return std::string(depth, '(') + "n" + std::string(depth, ')'); }

// Each header must be refused as a whole, not read up to its first mistake. The twenty nines
// exceed 18446744073709551615, the largest 64-bit number, and the last two rows hold the reader to
// a limit on nesting, for parentheses and for repeated "!" alike.
INSTANTIATE_TEST_SUITE_P(
    Headers, BadRules,
    testing::Values(BadRule{"no nplurals", "plural=(n != 1);"}, BadRule{"no plural", "nplurals=2;"},
                    BadRule{"no form", "nplurals=0; plural=0;"}, BadRule{"count no number", "nplurals=x; plural=0;"},
                    BadRule{"count too large", "nplurals=1000; plural=0;"}, BadRule{"empty", "nplurals=2; plural=;"},
                    BadRule{"unclosed", "nplurals=2; plural=(n != 1;"},
                    BadRule{"unopened", "nplurals=2; plural=n != 1);"}, BadRule{"no operand", "nplurals=2; plural=n +;"},
                    BadRule{"assignment", "nplurals=2; plural=n = 1;"}, BadRule{"no else", "nplurals=2; plural=n ? 1;"},
                    BadRule{"empty else", "nplurals=2; plural=n ? 1 : ;"}, BadRule{"unknown name", "nplurals=2; plural=m;"},
                    BadRule{"shift", "nplurals=2; plural=n >> 1;"}, BadRule{"bitwise and", "nplurals=2; plural=n & 1;"},
                    BadRule{"negation", "nplurals=2; plural=-n;"},
                    BadRule{"number too large", "nplurals=2; plural=99999999999999999999;"},
                    BadRule{"nested too deep", "nplurals=2; plural=" + Nested(100) + ";"},
                    BadRule{"negated too often", "nplurals=2; plural=" + std::string(300, '!') + "n;"}));

// The other side of the nesting limit: 20 levels must pass where 100 are refused.
TEST(PluralRule, NestingAPersonWritesIsRead) {
  const auto rule = PluralRule::FromHeader("nplurals=2; plural=" + Nested(20) + " != 1;");
  ASSERT_TRUE(rule);
  EXPECT_EQ(rule->FormFor(1), 0u);
}

}  // namespace
}  // namespace norwelt::cli
