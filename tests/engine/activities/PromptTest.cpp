// The unplayable-activity prompt: its exact text and what each answer sets.
#include <gtest/gtest.h>

#include "engine/activities/Prompt.h"
#include "tests/support/Fixture.h"

namespace norwelt {
namespace {

using test::U8;

// Checks AskUnplayable by calling it directly, without an activity file or a run of the checks.
// The prompt is built from the given label and value pairs, then the error, then two closing lines
// that use the run's ActivityFile. The answer, taken from a queue in the test display, sets the
// run's rename or stop flag, and those flags last across calls.
TEST(PromptText, IsBuiltLineByLineWithCrLfAfterEveryPiece) {
  test::RunHarness harness;
  harness.Run().ActivityFile = u"Morning.act";
  AskUnplayable(harness.Run(),
                {{u"Nom du fichier de l'activité : ", u"Morning.act"},
                 {u"Rame libre : ", u""},
                 {u"Nom du dossier de la locomotive : ", u"GE_Dash9"}},
                u"ERREUR : Le dossier de la locomotive n'existe pas.");
  ASSERT_EQ(harness.Display.Prompts.size(), 1u);
  EXPECT_EQ(U8(harness.Display.Prompts[0]),
            "Nom du fichier de l'activité : Morning.act\r\n"
            "Rame libre : \r\n"
            "Nom du dossier de la locomotive : GE_Dash9\r\n"
            "ERREUR : Le dossier de la locomotive n'existe pas.\r\n"
            "L'activité n'est pas jouable.\r\n"
            "Voulez vous renommer le fichier de l'activité en : Morning.act.old\r\n");
  // Nothing reaches the view or the report.
  EXPECT_EQ(harness.Display.Calls, (std::vector<std::string>{"ask"}));
  // A count of 0 shows that asking alone adds no status line. Logging is left to the caller.
  EXPECT_EQ(harness.Run().Status.LineCount(), 0);
}

// One answer with the two flags it should leave on a fresh run. Both are checked each time, so an
// answer that sets the wrong flag as well fails.
struct AnswerCase {
  Answer answer;
  bool rename;
  bool stop;
};

class AnswerTable : public testing::TestWithParam<AnswerCase> {};

TEST_P(AnswerTable, SetsOnlyItsFlag) {
  test::RunHarness harness;
  harness.Display.Answers = {GetParam().answer};
  AskUnplayable(harness.Run(), {}, u"ERREUR");
  EXPECT_EQ(harness.Run().RenameRequested, GetParam().rename);
  EXPECT_EQ(harness.Run().StopRequested, GetParam().stop);
}

INSTANTIATE_TEST_SUITE_P(Answers, AnswerTable,
                         testing::Values(AnswerCase{Answer::Yes, true, false}, AnswerCase{Answer::No, false, false},
                                         AnswerCase{Answer::Cancel, false, true}));

// Yes sets the rename and Cancel sets the stop. The No after each must not clear them, because an
// activity can give several prompts and its flags are acted on later.
TEST(AskUnplayable, FlagsOnceSetStaySetThroughLaterAnswers) {
  test::RunHarness harness;
  harness.Display.Answers = {Answer::Yes, Answer::No, Answer::Cancel, Answer::No};
  for (int i = 0; i < 4; ++i) AskUnplayable(harness.Run(), {}, u"ERREUR");
  EXPECT_TRUE(harness.Run().RenameRequested);
  EXPECT_TRUE(harness.Run().StopRequested);
}

}  // namespace
}  // namespace norwelt
