// The route dialog's warnings, as both windows show them.
#include <gtest/gtest.h>

#include "app/WindowTexts.h"

namespace norwelt {
namespace {

TEST(WindowTexts, AWarningShowsTheNameAsItIsInItsOnePlace) {
  struct Case {
    std::u16string_view text, name, shown;
  };
  const Case cases[] = {
      {app::DriveNotReady, u"/media/clé", u"Le lecteur /media/clé n'est pas prêt."},
      {app::FolderUnreadable, u"/home/train/ROUTES/Côte", u"Le dossier /home/train/ROUTES/Côte ne peut pas être lu."},
      {app::DriveNotReady, u"", u"Le lecteur  n'est pas prêt."},
      // What the name holds is never read as a place for another name.
      {app::FolderUnreadable, u"%1 et %1", u"Le dossier %1 et %1 ne peut pas être lu."},
      {app::DriveNotReady, u"a:\\%2", u"Le lecteur a:\\%2 n'est pas prêt."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(app::WithName(c.text, c.name), c.shown);
  }
}

}  // namespace
}  // namespace norwelt
