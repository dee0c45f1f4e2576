// A route of one or more activities built line by line, for the tests of
// the path, service and consist checks.
#pragma once

#include <gtest/gtest.h>

#include "engine/activities/Checks.h"
#include "tests/support/Fixture.h"

namespace norwelt::test {

using Lines = std::vector<std::string>;

// Writes an installation of activity, path, service and consist files into a test folder, runs the
// activity check over it and reads back the report and prompts. A test writes its files first,
// then calls RunOver, then looks at the results held by harness. Paths, services and consists get
// one fixed modification time, the same that Dated puts in its expected text. Activity sets no
// time, so Dated does not fit its files.
class ChainTest : public testing::Test {
 protected:
  void Activity(const Lines& lines, const std::string& name = "A.act") {
    install.WriteSimFile("ROUTES/DEMO/ACTIVITIES/" + name, lines);
  }
  void Path(const std::string& name, const Lines& lines) {
    install.WriteSimFile("ROUTES/DEMO/PATHS/" + name + ".pat", lines, "P");
    install.SetModified("ROUTES/DEMO/PATHS/" + name + ".pat", {2002, 10, 26, 16, 20, 13});
  }
  void Service(const std::string& name, const Lines& lines) {
    install.WriteSimFile("ROUTES/DEMO/SERVICES/" + name + ".srv", lines, "s");
    install.SetModified("ROUTES/DEMO/SERVICES/" + name + ".srv", {2002, 10, 26, 16, 20, 13});
  }
  void Consist(const std::string& name, const Lines& lines) {
    install.WriteSimFile("TRAINS/CONSISTS/" + name + ".con", lines, "D");
    install.SetModified("TRAINS/CONSISTS/" + name + ".con", {2002, 10, 26, 16, 20, 13});
  }
  void RunOver() {
    // The check takes its files from the route folder, so the folder must be set first.
    SetRouteFolder(harness.Run(), install.RouteFolder());
    CheckActivities(harness.Run());
  }
  Lines Body() const { return FirstActivityBody(harness.ReportLines()); }
  Lines Report() const { return harness.ReportLines(); }
  bool Has(const std::string& line) const {
    // Compares whole lines, so a line that differs in one space or quote is not found.
    const Lines report = Report();
    return std::find(report.begin(), report.end(), line) != report.end();
  }
  // " - 26/10/2002 16:20:13 - <size> octets" for a file of the installation.
  std::string Dated(const std::string& relative) const {
    // The size is read when this is called, so the file must already exist, and a test need not be
    // corrected when its content changes.
    return " - 26/10/2002 16:20:13 - " + std::to_string(std::filesystem::file_size(install.At(relative))) + " octets";
  }
  std::vector<std::string> PromptTexts() const {
    std::vector<std::string> texts;
    for (const std::u16string& prompt : harness.Display.Prompts) texts.push_back(U8(prompt));
    return texts;
  }

  Installation install;
  RunHarness harness;
};

}  // namespace norwelt::test
