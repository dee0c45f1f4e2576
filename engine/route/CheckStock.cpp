// The cars' part: each car followed and said, then what it makes of the trains.
#include "engine/route/CheckStock.h"

#include <algorithm>
#include <numeric>

#include "engine/files/Names.h"
#include "engine/files/TextPieces.h"
#include "engine/run/Report.h"
#include "engine/stock/StockPath.h"

namespace norwelt {
namespace {

// None leaves the switch and gives an empty text. The switch has no default, so a compiler that
// warns about unhandled enumerators points here when DropReason grows.
std::u16string_view DropText(DropReason why) {
  switch (why) {
    case DropReason::None:
      break;
    case DropReason::CarFileMissing:
      return texts::DropCarFileMissing;
    case DropReason::IncludeMissing:
      return texts::DropIncludeMissing;
    case DropReason::Malformed:
      return texts::DropMalformed;
    case DropReason::IncludesTooDeep:
      return texts::DropIncludesTooDeep;
    case DropReason::EngineTypeMissing:
      return texts::DropEngineTypeMissing;
    case DropReason::EngineTypeUnknown:
      return texts::DropEngineTypeUnknown;
    case DropReason::CabViewBroken:
      return texts::DropCabViewBroken;
  }
  return {};
}

// Descriptor breaks out to the return after the switch, which therefore also answers for a value
// that no case names.
std::u16string_view MissingText(StockFileKind kind) {
  switch (kind) {
    case StockFileKind::Include:
      return texts::IncludeMissing;
    case StockFileKind::Override:
      return texts::OverrideRead;
    case StockFileKind::Shape:
      return texts::ShapeMissing;
    case StockFileKind::FreightShape:
      return texts::FreightShapeMissing;
    case StockFileKind::InsideShape:
      return texts::InsideShapeMissing;
    case StockFileKind::CouplerShape:
      return texts::CouplerShapeMissing;
    case StockFileKind::Texture:
      return texts::TextureMissing;
    case StockFileKind::Sound:
      return texts::SoundFileMissing;
    case StockFileKind::Wave:
      return texts::WaveMissing;
    case StockFileKind::Cab:
      return texts::CabMissing;
    case StockFileKind::CabTexture:
      return texts::CabTextureMissing;
    case StockFileKind::Descriptor:
      break;
  }
  return texts::DescriptorMissing;
}

// None gives an empty text, so LogFile asks for a consequence only when there is one.
std::u16string_view ThenText(Consequence what) {
  switch (what) {
    case Consequence::None:
      break;
    case Consequence::Fatal:
      return texts::ThenNoStart;
    case Consequence::CarDropped:
      return texts::ThenCarDropped;
    case Consequence::Invisible:
      return texts::ThenInvisible;
    case Consequence::PartNotDrawn:
      return texts::ThenPartNotDrawn;
    case Consequence::GreyTexture:
      return texts::ThenGreyTexture;
    case Consequence::Silent:
      return texts::ThenSilent;
    case Consequence::NoCab:
      return texts::ThenNoCab;
  }
  return {};
}

// What a file of a car gives to say: missing (and not merely optional),
// there but unread, or there and failing.
bool Says(const StockFileNote& note) {
  // An unread file is said whatever its consequence, since what it holds is not known.
  if (!note.Read) return true;
  // An override is said even with What at None, which the test below would keep silent.
  if (note.Kind == StockFileKind::Override) return true;
  return note.What != Consequence::None;
}

// The order of the tests decides the line: unread comes first, then override, unnamed, not found,
// and last a file that is there but fails. A texture that is named but not found, with What at
// GreyTexture, gives the missing texture's line with its path, then the grey texture's line.
void LogFile(CheckRun& run, const StockFileNote& note) {
  if (!note.Read) {
    LogMessage(run, texts::FileUnreadable, note.Path);
  } else if (note.Kind == StockFileKind::Override) {
    LogMessage(run, texts::OverrideRead, note.Path);
    // Returning here keeps the consequence line below from following an override that was read.
    return;
  } else if (!note.Named) {
    // A file that was never named has no path to show, so the text stands alone. Every kind but
    // Cab gets the shape's text.
    LogMessage(run, note.Kind == StockFileKind::Cab ? texts::NoCabNamed : texts::NoShapeNamed);
  } else if (!note.Found) {
    LogMessage(run, MissingText(note.Kind), note.Path);
  } else {
    // What reaches this branch was read, named and found, so Says let it through only because it
    // has a consequence.
    LogMessage(run, texts::CannotLoad, note.Path);
  }
  if (note.What != Consequence::None) LogMessage(run, ThenText(note.What));
}

// A file to fetch: named, not there, and its absence matters.
bool ToFetch(const StockFileNote& note) { return note.Named && !note.Found && note.What != Consequence::None; }

// Needs car.Report to be set, as it is dereferenced without a test: CheckStockPart fills every
// report before it logs the first car.
void LogCar(CheckRun& run, const RouteCar& car) {
  LogMessage(run, texts::CarLabel, car.File);
  const CarReport& report = *car.Report;
  switch (report.Status) {
    case CarStatus::Loaded:
      break;
    case CarStatus::Dropped:
      LogMessage(run, texts::CarDropped, DropText(report.Why));
      break;
    case CarStatus::Unverified:
      LogMessage(run, texts::FileUnreadable, car.File);
      break;
  }
  // The files are gone through whatever the status, so a dropped car still has its other missing
  // files listed after the reason.
  for (const StockFileNote& note : report.Files) {
    if (Says(note)) LogFile(run, note);
  }
}

// `missing` counts distinct files, not mentions: the caller has already removed the repeats.
void LogCounts(CheckRun& run, const RouteCars& cars, std::uint64_t dropped, std::uint64_t missing) {
  LogMessage(run, Separator(u'='));
  const std::pair<std::u16string_view, std::uint64_t> lines[] = {
      {texts::CountCars, cars.List.size()}, {texts::CountCarsDropped, dropped}, {texts::CountFilesMissing, missing}};
  for (const auto& [label, count] : lines) LogMessage(run, label, Concat(u" ", Decimal(count)));
}

// The train's cars in its order (a consist's line), each with its account.
std::vector<TrainCar> CarsOf(const std::vector<CarPlace>& places, const RouteCars& cars) {
  // The places are sorted in a copy, because the findings keep the caller's list in the order it
  // was noted.
  std::vector<CarPlace> sorted(places);
  std::stable_sort(sorted.begin(), sorted.end(), [](const CarPlace& a, const CarPlace& b) { return a.Line < b.Line; });
  std::vector<TrainCar> train;
  train.reserve(sorted.size());
  // Each TrainCar points at a report that the route's list holds and does not own it, so `cars`
  // must outlive the train made here.
  for (const CarPlace& place : sorted) train.push_back({place.Car, cars.List[place.Car].Report.get()});
  return train;
}

// Keeps the order in which cars were first met: {2, 5} with {5, 7} added becomes {2, 5, 7}.
void AddUnique(std::vector<std::uint32_t>& into, const std::vector<std::uint32_t>& more) {
  for (const std::uint32_t car : more) {
    if (std::find(into.begin(), into.end(), car) == into.end()) into.push_back(car);
  }
}

// Keeps one entry for each What across all the trains merged. If one train has cars 1 and 2
// invisible and the next has 2 and 4, the single entry ends with cars 1, 2 and 4.
void Merge(StockFindings& stock, const TrainEffects& effects) {
  for (const TrainEffect& effect : effects.Effects) {
    auto at = std::find_if(stock.Effects.begin(), stock.Effects.end(),
                           [&](const TrainEffect& e) { return e.What == effect.What; });
    if (at == stock.Effects.end()) {
      stock.Effects.push_back({effect.What, {}});
      // The iterator is taken again because push_back may have moved the elements, which would
      // leave the old one dangling.
      at = stock.Effects.end() - 1;
    }
    AddUnique(at->Cars, effect.Cars);
  }
  // Sorting by What gives the effects the same order whichever train brought them first.
  std::stable_sort(stock.Effects.begin(), stock.Effects.end(),
                   [](const TrainEffect& a, const TrainEffect& b) { return a.What < b.What; });
  AddUnique(stock.Unverified, effects.Unverified);
}

// A traffic train Open Rails removes, every car left out, when no car of it
// is left out for its missing file (the missing file says it then).
bool Removed(const TrainEffects& effects, const std::vector<TrainCar>& train) {
  if (effects.Start != TrainStart::NoCarLeft) return false;
  // One car whose file is missing is enough to answer false. A train without cars passes this
  // test, so for it the start alone decides.
  return std::none_of(train.begin(), train.end(),
                      [](const TrainCar& car) { return car.Report->Why == DropReason::CarFileMissing; });
}

}  // namespace

StockFindings StockOfActivity(const std::vector<ActivityTrain>& trains, const RouteCars& cars, bool missingOrUnread) {
  StockFindings stock;
  // Set before the loop, so an activity without any train still counts as followed.
  stock.Followed = true;
  for (const ActivityTrain& train : trains) {
    // A consist missing or unread names no car: nothing is known of its train.
    if (train.Cars.empty() && missingOrUnread) {
      // Only the player's train makes the start unknown, which OutcomeOf turns into Unverified.
      // Any other train without cars is skipped and leaves no trace.
      if (train.Role == TrainRole::Player) stock.Start = TrainStart::Unknown;
      continue;
    }
    const std::vector<TrainCar> ordered = CarsOf(train.Cars, cars);
    const TrainEffects effects = EffectsOf(train.Role, ordered);
    Merge(stock, effects);
    switch (train.Role) {
      case TrainRole::Player:
        // Only the player's train writes Start: an activity's traffic or loose stock adds effects
        // but never decides whether it starts.
        stock.Start = effects.Start;
        break;
      case TrainRole::Traffic:
        if (Removed(effects, ordered)) stock.Removed.push_back(train.Service);
        break;
      case TrainRole::Loose:
        break;
    }
  }
  return stock;
}

// Does for one train what StockOfActivity does for several, always in the traffic role. Start is
// never written and keeps its initial value, even when no car is left.
StockFindings StockOfTrain(const std::u16string& name, const std::vector<CarPlace>& train, const RouteCars& cars,
                           bool missingOrUnread) {
  StockFindings stock;
  stock.Followed = true;
  if (train.empty() && missingOrUnread) return stock;
  const std::vector<TrainCar> ordered = CarsOf(train, cars);
  const TrainEffects effects = EffectsOf(TrainRole::Traffic, ordered);
  Merge(stock, effects);
  if (Removed(effects, ordered)) stock.Removed.push_back(name);
  return stock;
}

void CheckStockPart(CheckRun& run, CarLoader& loader) {
  // Without NotesCars the run did not note its trains' cars, so there would be no list to follow.
  // Leaving here also leaves StockChecked untouched.
  if (run.ReportRefused || !run.NotesCars || run.Layout.SimulatorRoot.empty()) return;
  RunFindings& findings = run.Findings;
  findings.StockChecked = true;
  // The route's place is the routes folder's name, a slash and the route's name, normalised. It is
  // empty when the path cannot be normalised.
  const StockPlaces places{NormaliseStockPath(Concat(Concat(folders::Routes, u"/"), RouteName(run.Layout)))
                               .value_or(std::u16string())};
  RouteCars& cars = findings.Cars;
  // All reports are set before anything is logged or judged, since LogCar and CarsOf dereference
  // them without a test.
  for (RouteCar& car : cars.List) car.Report = loader.Share(car.File, places);

  LogMessage(run, Separator(u'='));
  LogMessage(run, texts::StockHeading);
  LogMessage(run, run.Layout.SimulatorRoot);
  LogMessage(run, Separator(u'='));
  // Indexes are sorted instead of the list, because each CarPlace names its car by its position in
  // it. Files b, a, c give the order 1, 0, 2, and the list stays as it was.
  std::vector<std::uint32_t> order(cars.List.size());
  std::iota(order.begin(), order.end(), 0u);
  std::sort(order.begin(), order.end(),
            [&](std::uint32_t a, std::uint32_t b) { return NameLess(cars.List[a].File, cars.List[b].File); });
  std::uint64_t dropped = 0;
  std::vector<std::u16string> missing;
  for (const std::uint32_t car : order) {
    const RouteCar& shown = cars.List[car];
    run.Display.ShowField(shown.File.ends_with(u".eng") ? Field::Engine : Field::Wagon, FileNamePart(shown.File));
    LogCar(run, shown);
    if (shown.Report->Status == CarStatus::Dropped) ++dropped;
    for (const StockFileNote& note : shown.Report->Files) {
      // Folding the case lets two spellings of one path count as the same missing file.
      if (ToFetch(note)) missing.push_back(FoldCase(note.Path));
    }
  }
  // std::unique drops only equal neighbours, so the sort must come first: a, b, a becomes a, a, b
  // and counts as 2 files.
  std::sort(missing.begin(), missing.end());
  LogCounts(run, cars, dropped,
            static_cast<std::uint64_t>(std::unique(missing.begin(), missing.end()) - missing.begin()));
  ShowReportFailure(run);

  // The trains are judged only now that every car has its report. Each activity passes its own
  // flag, so a file missing in one does not excuse an empty train in another.
  for (ActivityFindings& activity : findings.Activities) {
    activity.Stock =
        StockOfActivity(activity.Trains, cars, !activity.Missing.empty() || !activity.Unreadable.empty());
  }
  for (TimetableFindings& timetable : findings.Timetables) {
    for (TrainFindings& train : timetable.Trains) {
      // The flag comes from this train's own lists, not from the timetable's other trains.
      train.Stock = StockOfTrain(train.Name, train.Cars, cars, !train.Missing.empty() || !train.Unreadable.empty());
    }
  }
}

}  // namespace norwelt
