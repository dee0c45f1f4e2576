// One engine or wagon reference: logged, shown, counted, and its folder
// under TRAINS\TRAINSET and its file tested.
#include "engine/activities/CheckSupport.h"
#include "engine/activities/Checks.h"
#include "engine/activities/Prompt.h"
#include "engine/activities/ValueOps.h"
#include "engine/files/Names.h"

namespace norwelt {
namespace {

// What an engine's or a wagon's check writes, shows and counts.
struct RollingStockTexts {
  std::u16string_view Extension;
  std::u16string_view LogFolderLabel;
  std::u16string_view LogFileLabel;
  std::u16string_view PromptFolderLabel;
  std::u16string_view PromptFileLabel;
  std::u16string_view FolderError;
  std::u16string_view FileError;
  Field ShownIn;
  // A pointer to a member of RunTally, so that one increment in CheckRollingStock serves both
  // kinds.
  std::uint64_t RunTally::*Counter;
};

// Both tables are static, so the returned reference stays valid after the call.
const RollingStockTexts& TextsOf(RollingStockKind kind) {
  // The engine's prompt labels are its log labels; the wagon's carry three spaces before the colon.
  static const RollingStockTexts engine{u".eng",
                                      texts::EngineFolderLabel,
                                      texts::EngineFileLabel,
                                      texts::EngineFolderLabel,
                                      texts::EngineFileLabel,
                                      texts::EngineFolderMissing,
                                      texts::EngineFileMissing,
                                      Field::Engine,
                                      &RunTally::Locomotives};
  static const RollingStockTexts wagon{u".wag",
                                     texts::WagonFolderLabel,
                                     texts::WagonFileLabel,
                                     texts::WagonFolderPromptLabel,
                                     texts::WagonFilePromptLabel,
                                     texts::WagonFolderMissing,
                                     texts::WagonFileMissing,
                                     Field::Wagon,
                                     &RunTally::Wagons};
  switch (kind) {
    case RollingStockKind::Engine:
      return engine;
    case RollingStockKind::Wagon:
      // Leaving the switch leads to the wagon's table, so the function returns a valid reference
      // on every path, even for a value outside the enumeration.
      break;
  }
  return wagon;
}

// A null consist means a loose one: there is no service or consist to name, so a label with an
// empty value takes the place of those lines.
PromptContext LeadingPromptLines(const CheckRun& run, const ServiceConsist* consist) {
  if (consist == nullptr) return {{texts::ActivityFileLabel, run.ActivityFile}, {texts::LoosePromptLabel, {}}};
  return {{texts::ActivityFileLabel, run.ActivityFile},
          {texts::ServicePromptLabel, std::u16string(consist->ServiceFile)},
          {texts::ConsistFileLabel, std::u16string(consist->ConsistFile)},
          {texts::ConsistNamePromptLabel, std::u16string(consist->RawName)}};
}

}  // namespace

void CheckRollingStock(CheckRun& run, FindingsTarget& findings, RollingStockKind kind, std::u16string_view value,
                       const ServiceConsist* consist) {
  const RollingStockTexts& stock = TextsOf(kind);
  if (consist == nullptr) {
    // The flag lives in the run record, so the heading is logged before the first loose item and
    // not before the next ones. Nothing here clears it.
    if (!run.LooseHeadingShown) {
      LogMessage(run, texts::LooseHeading);
      run.LooseHeadingShown = true;
    }
    if (kind == RollingStockKind::Engine) LogMessage(run, texts::LooseEngine);
  }

  // For a wagon, the value "box 1" FREIGHT, with the quotes around the first name, gives the stem
  // box 1, the folder FREIGHT and the file name box 1.wag.
  const Reference reference = SplitReference(value);
  RunScratch& scratch = ScratchOf(run);
  // The name is built in a string of the run's scratch record, whose storage can be reused from
  // one car to the next. The log, the findings and the prompts below all read this same string, so
  // nothing may overwrite it before the function ends.
  std::u16string& fileName = scratch.StockFile;
  fileName.assign(reference.Stem);
  fileName.append(stock.Extension);
  LogMessage(run, stock.LogFolderLabel, reference.Folder);
  LogMessage(run, stock.LogFileLabel, fileName);
  run.Display.ShowField(stock.ShownIn, fileName);
  ++(run.Tally.*stock.Counter);
  const MissingKind itemKind = kind == RollingStockKind::Engine ? MissingKind::Engine : MissingKind::Wagon;
  findings.NoteCar({itemKind, reference.Folder, fileName, consist != nullptr ? consist->Line : 0});

  // Names read from a file are looked up only when they cannot leave TRAINSET.
  const bool folderSafe = IsSafeName(reference.Folder);
  std::u16string& folderPath = scratch.StockFolderPath;
  AssignPath(folderPath, run.Layout.TrainsetFolder, reference.Folder);
  // The order of the tests matters: a refused folder name or an empty TrainsetFolder settles the
  // result before the disk is asked. The path built above is used only once these have passed.
  const bool folderFound = folderSafe && !run.Layout.TrainsetFolder.empty() && run.Files.FolderExists(folderPath);
  bool fileFound = false;
  // The stem needs its own test, since a good folder name says nothing about it. A refused stem is
  // treated as a missing file in a folder that was found.
  if (folderFound && IsSafeName(reference.Stem)) {
    AssignPath(scratch.StockFilePath, folderPath, fileName);
    fileFound = run.Files.FileExists(scratch.StockFilePath);
  }
  if (!fileFound) {
    // The last argument says whether the folder itself is missing, so one item covers both cases.
    MissingItem item(itemKind, reference.Folder, fileName, !folderFound);
    if (consist == nullptr) {
      item.InLooseConsist = true;
    } else {
      item.Consists.emplace_back(consist->ConsistFile);
    }
    findings.NoteMissing(std::move(item));
  }
  // fileFound can become true only inside a found folder, so a missing folder runs both blocks:
  // the folder's error comes first, then the file's. A found folder without the file runs only the
  // second.
  if (!folderFound) {
    PromptContext prompt = LeadingPromptLines(run, consist);
    prompt.push_back({stock.PromptFolderLabel, std::u16string(reference.Folder)});
    AskUnplayable(run, prompt, stock.FolderError);
  }
  if (!fileFound) {
    PromptContext prompt = LeadingPromptLines(run, consist);
    prompt.push_back({stock.PromptFolderLabel, std::u16string(reference.Folder)});
    prompt.push_back({stock.PromptFileLabel, fileName});
    AskUnplayable(run, prompt, stock.FileError);
  }
}

}  // namespace norwelt
