// The tag test and the value operations, against the documented examples
// and the lines that lack what an operation needs.
#include <gtest/gtest.h>

#include "engine/activities/ValueOps.h"
#include "tests/support/Fixture.h"

namespace norwelt {
namespace {

using test::U16;
using test::U8;

// Selects what Apply runs on a row's input, so that one table covers every operation.
// TailCutUnquote is not an operation of its own but a chain of three.
enum class Op { Inner, InnerRaw, Tail, Unquote, CutLastWord, TailCutUnquote };

struct ValueCase {
  Op op;
  const char* input;
  const char* expected;
};

// The converted text stays in a local until the return expression is done, so even a result that
// only refers to its characters can still be turned back into a narrow string.
std::string Apply(Op op, std::string_view input) {
  const std::u16string in = U16(input);
  switch (op) {
    case Op::Inner: return U8(InnerValue(in));
    case Op::InnerRaw: return U8(InnerRaw(in));
    case Op::Tail: return U8(TailValue(in));
    case Op::Unquote: return U8(Unquote(in));
    case Op::CutLastWord: return U8(CutLastWord(in));
    // The order matters. From "Local 1" 3600, quotes included, cutting the last word leaves the
    // quoted name and Unquote then gives Local 1. Unquoting first would drop the opening quote and
    // the final 0, and the cut would leave a stray quote after the 1.
    case Op::TailCutUnquote: return U8(Unquote(CutLastWord(TailValue(in))));
  }
  // Reached only by a value outside the enumerators. Without a default label, compilers can warn
  // when a new Op has no case.
  return {};
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ValueCase. The brackets make spaces at either end visible.
void PrintTo(const ValueCase& c, std::ostream* os) { *os << "[" << c.input << "]"; }

class ValueOpsTable : public testing::TestWithParam<ValueCase> {};

TEST_P(ValueOpsTable, GivesTheDocumentedValue) {
  const ValueCase& c = GetParam();
  EXPECT_EQ(Apply(c.op, c.input), c.expected) << "input: [" << c.input << "]";
}

// Rows have no names, so GoogleTest numbers them from 0, and a row put in the middle renumbers
// those after it. In the Mistral row the escaped quote leaves the string open, so the ")" after
// Mistral belongs to the name and the one after the closing quote ends the value. A quote that
// never closes shields nothing: the lone row still ends at its ")".
INSTANTIATE_TEST_SUITE_P(
    Examples, ValueOpsTable,
    testing::Values(
        // Quotes stay with InnerValue; the value is trimmed of spaces.
        ValueCase{Op::Inner, "\tName ( \"Morning run\" )", "\"Morning run\""},
        ValueCase{Op::TailCutUnquote, "\t\tService_Definition ( \"Local 1\" 3600", "Local 1"},
        ValueCase{Op::Inner, "\t\t\t\tEngineData ( Dash9 GE_Dash9 )", "Dash9 GE_Dash9"},
        // Cut at the first ")", and tabs survive the trim.
        ValueCase{Op::Inner, "Name ( a)b )", "a"},
        ValueCase{Op::Inner, "Name (\tx )", "\tx"},
        ValueCase{Op::InnerRaw, "Name ( \"Fret 1\" )", " \"Fret 1\" "},
        // A ")" inside a quoted name does not end the value, nor does an escaped quote.
        ValueCase{Op::Inner, "Train_Config ( \"Fret (lourd)\" )", "\"Fret (lourd)\""},
        ValueCase{Op::Inner, "Name ( \"Le \\\"Mistral) de nuit\" ) x )", "\"Le \\\"Mistral) de nuit\""},
        // Lines without what InnerValue needs.
        ValueCase{Op::Inner, "Name a ) b", "Name a"},
        ValueCase{Op::Inner, "Name ( a b", "a b"},
        ValueCase{Op::Inner, "Name ) a ( b", "b"},
        ValueCase{Op::Inner, "Name", "Name"},
        ValueCase{Op::Inner, "Name ( \"lone )", "\"lone"},
        ValueCase{Op::Inner, "Name ( )", ""},
        // TailValue keeps everything after the first "(".
        ValueCase{Op::Tail, "Player_Service_Definition ( Morning", "Morning"},
        ValueCase{Op::Tail, "Player_Service_Definition ( \"Morning\" ( x ) )", "\"Morning\" ( x ) )"},
        ValueCase{Op::Tail, "  no parenthesis  ", "no parenthesis"},
        // Unquote drops the first and the last character when it starts with a quote.
        ValueCase{Op::Unquote, "\"abc", "ab"},
        ValueCase{Op::Unquote, "abc\"", "abc\""},
        ValueCase{Op::Unquote, "", ""},
        ValueCase{Op::Unquote, "\"\"", ""},
        ValueCase{Op::Unquote, "\"", ""},
        ValueCase{Op::Unquote, "\"Main line\"", "Main line"},
        // CutLastWord keeps what stands before the last space.
        ValueCase{Op::CutLastWord, "Local 3600", "Local"},
        ValueCase{Op::CutLastWord, "\"Local 1\" 3600", "\"Local 1\""},
        ValueCase{Op::CutLastWord, "Local", "Local"},
        ValueCase{Op::TailCutUnquote, "Service_Definition ( Local 3600", "Local"},
        ValueCase{Op::TailCutUnquote, "Service_Definition ( ", ""}));

// One reference and its two parts; folder is empty when the reference holds a single name.
struct SplitCase {
  const char* value;
  const char* stem;
  const char* folder;
};

void PrintTo(const SplitCase& c, std::ostream* os) { *os << "[" << c.value << "]"; }

class SplitReferenceTable : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitReferenceTable, SplitsStemAndFolder) {
  const SplitCase& c = GetParam();
  // Held in a local that outlives r, so the checks work whether Reference owns its strings or only
  // points into this text.
  const std::u16string value = U16(c.value);
  const Reference r = SplitReference(value);
  EXPECT_EQ(U8(r.Stem), c.stem) << "value: [" << c.value << "]";
  EXPECT_EQ(U8(r.Folder), c.folder) << "value: [" << c.value << "]";
}

// Spaces and tabs separate the names, in runs too, unless quotes enclose them. A quote left open
// runs to the end: "Dash 9 without its closing quote is one stem with a space in it, not a stem
// and a folder.
INSTANTIATE_TEST_SUITE_P(
    References, SplitReferenceTable,
    testing::Values(SplitCase{"Dash9 GE_Dash9", "Dash9", "GE_Dash9"},
                    SplitCase{"\"Dash 9\" \"GE Dash9\"", "Dash 9", "GE Dash9"},
                    SplitCase{"\"Dash 9\" GE_Dash9", "Dash 9", "GE_Dash9"},
                    SplitCase{"Dash9 \"GE Dash9\"", "Dash9", "GE Dash9"},
                    SplitCase{"Dash9\tGE_Dash9", "Dash9", "GE_Dash9"},
                    SplitCase{"Dash9   GE_Dash9 \t", "Dash9", "GE_Dash9"},
                    SplitCase{"\tDash9 GE_Dash9", "Dash9", "GE_Dash9"},
                    SplitCase{"Dash9", "Dash9", ""},
                    SplitCase{"", "", ""},
                    SplitCase{"\"Dash 9", "Dash 9", ""},
                    SplitCase{"Dash9 \"GE Dash9", "Dash9", "GE Dash9"}));

// The match may begin anywhere, so a line with Player_Service_Definition also passes the test for
// Service_Definition. A caller that must tell the two apart needs more than this test.
TEST(Contains, IsACaseSensitiveSubstringTest) {
  EXPECT_TRUE(Contains(u"PlayerName ( x )", u"Name"));
  EXPECT_FALSE(Contains(u"name ( x )", u"Name"));
  EXPECT_TRUE(Contains(u"\tPlayer_Service_Definition ( a", u"Service_Definition"));
  EXPECT_FALSE(Contains(u"", u"Name"));
}

}  // namespace
}  // namespace norwelt
