// One car followed through its files in Open Rails' order: its class and
// Type (RollingStock.Load), its OpenRails override and the reading of the
// names (MSTSWagon.LoadFromWagFile), an engine's cabs (MSTSLocomotive), then
// what the viewer loads: shapes and the images their primitives use, sounds
// and their waves.
#include "engine/stock/CarLoader.h"

#include <optional>

#include "engine/files/Names.h"
#include "engine/run/RouteLayout.h"
#include "engine/stock/StockPath.h"

namespace norwelt {
namespace {

// The simulator's folders for sounds and cabs, as Windows spells them.
constexpr std::u16string_view SoundFolder = u"SOUND";
constexpr std::u16string_view CabViewFolder = u"CABVIEW";
constexpr std::u16string_view CabView3DFolder = u"CABVIEW3D";

// A reading that stopped: the car is dropped for it.
struct Dropped {
  DropReason Why;
};

DropReason ReasonOf(StfStop stop) {
  switch (stop) {
    case StfStop::IncludeMissing:
      return DropReason::IncludeMissing;
    case StfStop::TooDeep:
      return DropReason::IncludesTooDeep;
    case StfStop::Malformed:
      break;
  }
  return DropReason::Malformed;
}

std::u16string Shown(std::u16string_view built) {
  std::u16string shown(built);
  for (char16_t& c : shown) {
    if (c == u'\\') c = u'/';
  }
  return shown;
}

class CarAccount {
 public:
  CarAccount(StockFiles& files, const std::u16string& car, const StockPlaces& places, CarReport& report)
      : files_(files), places_(places), report_(report), folder_(DirectoryPart(car)) {}

  void Follow() {
    const FileRead<CarRead>& own = files_.Car(report_.File);
    if (!own.Read) {
      report_.Status = CarStatus::Unverified;
      return;
    }
    NoteIncludes(own.Includes);
    // RollingStock.Load: engine or wagon from the car's own file.
    const CarClassRead& kind = own.Value.Class;
    if (kind.Failure) throw Dropped{ReasonOf(kind.Failure->Why)};
    if (kind.IsEngine) {
      if (!kind.EngineType) throw Dropped{DropReason::EngineTypeMissing};
      if (!IsKnownEngineType(*kind.EngineType)) throw Dropped{DropReason::EngineTypeUnknown};
    }

    // LoadFromWagFile: car\OpenRails\<same file name> is read instead.
    const FileRead<CarRead>* chosen = &own;
    const std::u16string overridePath =
        ConcatPath(ConcatPath(folder_, folders::OpenRails), FileNamePart(report_.File));
    if (const std::optional<std::u16string> path = NormaliseStockPath(overridePath); path && files_.Exists(*path)) {
      chosen = &files_.Car(*path);
      Note(StockFileKind::Override, *path, true, Consequence::None, chosen->Read);
      if (!chosen->Read) {
        report_.Status = CarStatus::Unverified;
        return;
      }
      NoteIncludes(chosen->Includes);
    }
    const CarFileRead& car = chosen->Value.Full;
    if (car.Failure) throw Dropped{ReasonOf(car.Failure->Why)};

    // The shapes that LoadFromWagFile's existence checks leave.
    mainShape_ = car.WagonShape;
    if (!ShapeFile(StockFileKind::Shape, car.WagonShape, Consequence::Invisible, true)) mainShape_.reset();
    freightShape_ = car.MstsFreightAnimEnabled ? car.FreightAnim : std::nullopt;
    if (!ShapeFile(StockFileKind::FreightShape, freightShape_, Consequence::PartNotDrawn, false)) freightShape_.reset();
    ShapeFile(StockFileKind::InsideShape, car.InsideShape, Consequence::PartNotDrawn, false);
    const CarFileRead::Coupling& c = car.Couplers;
    for (const std::optional<std::u16string>* shape :
         {&c.FrontCoupler, &c.RearCoupler, &c.FrontCouplerOpen, &c.RearCouplerOpen, &c.FrontAirHose, &c.RearAirHose,
          &c.FrontAirHoseDisconnected, &c.RearAirHoseDisconnected}) {
      ShapeFile(StockFileKind::CouplerShape, *shape, Consequence::PartNotDrawn, false);
    }
    for (const std::u16string& shape : car.FreightAnimShapes) {
      ShapeFile(StockFileKind::FreightShape, shape, Consequence::PartNotDrawn, false);
    }

    // MSTSLocomotive: the cabs, whose failures drop the car.
    if (kind.IsEngine) Cabs(car);
    report_.Drivable = kind.IsEngine;

    // The viewer: each shape there, with its descriptor and images.
    for (const PendingShape& shape : shapes_) {
      LoadedShape(shape.Kind, shape.Path, folder_, shape.Fails, StockFileKind::Texture);
    }
    // Its sounds: the wagon's, its inside view's and an engine's cab's (a 3D
    // cab's Sound is never loaded: Open Rails loads the inside one again).
    SoundFile(car.Sound);
    SoundFile(car.InsideSound);
    if (kind.IsEngine) SoundFile(car.CabSound);
  }

 private:
  void Note(StockFileKind kind, std::u16string path, bool found, Consequence what, bool read = true) {
    for (const StockFileNote& note : report_.Files) {
      if (note.Kind == kind && FoldEqual(note.Path, path)) return;
    }
    if (!read) report_.Incomplete = true;
    report_.Files.push_back({kind, std::move(path), found, read, found && read ? Consequence::None : what});
  }

  // What the car lacks without naming a file: the folder Open Rails looks in.
  void Unnamed(StockFileKind kind, std::u16string folder, Consequence what) {
    const std::size_t before = report_.Files.size();
    Note(kind, std::move(folder), false, what);
    if (report_.Files.size() > before) report_.Files.back().Named = false;
  }

  // Sets the consequence of a file noted before (a file that fails to load).
  void Fails(StockFileKind kind, const std::u16string& path, Consequence what) {
    for (StockFileNote& note : report_.Files) {
      if (note.Kind == kind && FoldEqual(note.Path, path)) note.What = what;
    }
  }

  void NoteIncludes(const std::vector<IncludeNote>& includes) {
    for (const IncludeNote& include : includes) {
      Note(StockFileKind::Include, include.Path, include.Found, Consequence::CarDropped);
    }
  }

  // A shape named by the car, relative to the car's folder, its textures in
  // the car's folder (Open Rails' texture path for every car shape). True
  // when the file is there.
  bool ShapeFile(StockFileKind kind, const std::optional<std::u16string>& name, Consequence missing,
                 bool requiredLine) {
    if (!name) {
      // No WagonShape line: Open Rails loads the car's folder as a shape.
      if (requiredLine) Unnamed(kind, folder_, missing);
      return false;
    }
    const std::u16string built = ConcatPath(folder_, *name);
    const std::optional<std::u16string> path = NormaliseStockPath(built);
    if (!path || !files_.Exists(*path)) {
      Note(kind, path.value_or(Shown(built)), false, missing);
      return false;
    }
    Note(kind, *path, true, missing);
    shapes_.push_back({kind, *path, missing});
    return true;
  }

  // A shape that is there, as the viewer loads it: its descriptor, then the
  // shape, then the images its primitives use, found in `textures`.
  void LoadedShape(StockFileKind kind, const std::u16string& path, std::u16string_view textures, Consequence fails,
                   StockFileKind textureKind) {
    const std::u16string descriptor = path + u"d";
    if (files_.Exists(descriptor)) {
      const FileRead<DescriptorRead>& sd = files_.Descriptor(descriptor);
      Note(StockFileKind::Descriptor, descriptor, true, fails, sd.Read);
      if (!sd.Read) return;
      if (!sd.Value.Reads) {
        Fails(StockFileKind::Descriptor, descriptor, fails);
        Fails(kind, path, fails);
        return;
      }
    }
    const FileRead<ShapeRead>& shape = files_.Shape(path);
    if (!shape.Read) {
      for (StockFileNote& note : report_.Files) {
        if (note.Kind == kind && FoldEqual(note.Path, path)) note.Read = false;
      }
      report_.Incomplete = true;
      return;
    }
    if (!shape.Value.Loads) {
      Fails(kind, path, fails);
      return;
    }
    for (const std::u16string& image : shape.Value.Images) {
      const TextureFound texture = files_.Texture(ConcatPath(textures, image), image);
      if (!texture.Found && texture.FailsShapeWhenMissing) {
        Note(textureKind, texture.Path, false, fails);
        Fails(kind, path, fails);
        continue;
      }
      Note(textureKind, texture.Path, texture.Found && texture.Supported, Consequence::GreyTexture);
    }
  }

  // LoadCarSound: car\SOUND\name, then the simulator's SOUND\name.
  void SoundFile(const std::optional<std::u16string>& name) {
    if (!name) return;
    const std::optional<std::u16string> own = NormaliseStockPath(ConcatPath(ConcatPath(folder_, SoundFolder), *name));
    const std::optional<std::u16string> common = NormaliseStockPath(ConcatPath(SoundFolder, *name));
    const std::optional<std::u16string>* found = nullptr;
    for (const std::optional<std::u16string>* path : {&own, &common}) {
      if (*path && files_.Exists(**path)) {
        found = path;
        break;
      }
    }
    if (found == nullptr) {
      const std::optional<std::u16string>& first = own ? own : common;
      Note(StockFileKind::Sound, first.value_or(Shown(*name)), false, Consequence::Silent);
      return;
    }
    const std::u16string& path = **found;
    const FileRead<SoundRead>& sound = files_.Sound(path);
    Note(StockFileKind::Sound, path, true, Consequence::Silent, sound.Read);
    if (!sound.Read) return;
    for (const IncludeNote& include : sound.Includes) {
      Note(StockFileKind::Include, include.Path, include.Found, Consequence::Silent);
    }
    if (!sound.Value.Loads) {
      Fails(StockFileKind::Sound, path, Consequence::Silent);
      return;
    }
    // GetFileFromFolders: the sound file's folder, the route's SOUND, the simulator's SOUND.
    const std::u16string smsFolder(DirectoryPart(path));
    std::vector<std::u16string> folders{smsFolder};
    if (!places_.Route.empty()) folders.push_back(ConcatPath(places_.Route, SoundFolder));
    folders.emplace_back(SoundFolder);
    for (const std::u16string& wave : sound.Value.Waves) {
      if (wave.empty()) continue;
      std::optional<std::u16string> first;
      bool foundWave = false;
      for (const std::u16string& folder : folders) {
        const std::optional<std::u16string> built = CombinePath(folder, wave);
        const std::optional<std::u16string> at = built ? NormaliseStockPath(*built) : std::nullopt;
        if (!first) first = at;
        if (at && files_.Exists(*at)) {
          Note(StockFileKind::Wave, *at, true, Consequence::Silent);
          foundWave = true;
          break;
        }
      }
      if (!foundWave) Note(StockFileKind::Wave, first.value_or(Shown(wave)), false, Consequence::Silent);
    }
  }

  enum class Cab { Missing, Dummy, Loaded };

  // BuildCabView: CABVIEW\name; a file that is there must read, have a head
  // position and direction, and the shapes' descriptors it reads must read.
  Cab CabFile(const std::optional<std::u16string>& built, bool front) {
    const std::optional<std::u16string> path = built ? NormaliseStockPath(*built) : std::nullopt;
    if (!path || !files_.Exists(*path)) {
      if (front) frontCab_ = path.value_or(built ? Shown(*built) : std::u16string());
      return Cab::Missing;
    }
    if (front) frontCab_ = *path;
    const FileRead<CabViewRead>& cab = files_.CabView(*path);
    Note(StockFileKind::Cab, *path, true, Consequence::CarDropped, cab.Read);
    NoteIncludes(cab.Includes);
    if (!cab.Read) return Cab::Missing;
    if (!cab.Value.Loads) {
      Fails(StockFileKind::Cab, *path, Consequence::CarDropped);
      throw Dropped{DropReason::CabViewBroken};
    }
    if (cab.Value.Positions <= 0) return Cab::Dummy;
    if (cab.Value.Directions <= 0) {
      Fails(StockFileKind::Cab, *path, Consequence::CarDropped);
      throw Dropped{DropReason::CabViewBroken};
    }
    // The bounding box: the freight shape's descriptor, else (or when it has
    // none) the main shape's; a descriptor that does not read throws.
    for (const std::optional<std::u16string>* shape : {&freightShape_, &mainShape_}) {
      if (!*shape) continue;
      const std::optional<std::u16string> sd = NormaliseStockPath(ConcatPath(folder_, **shape) + u"d");
      if (!sd || !files_.Exists(*sd)) continue;
      const FileRead<DescriptorRead>& descriptor = files_.Descriptor(*sd);
      if (!descriptor.Read) continue;
      if (!descriptor.Value.Reads) {
        Note(StockFileKind::Descriptor, *sd, true, Consequence::CarDropped);
        Fails(StockFileKind::Descriptor, *sd, Consequence::CarDropped);
        throw Dropped{DropReason::CabViewBroken};
      }
      if (descriptor.Value.BoundingBox) break;
    }
    CabTextures(cab.Value, ConcatPath(folder_, CabViewFolder));
    return Cab::Loaded;
  }

  // The cab's images: each CabViewFile (its "1024" twin when there) and each Graphic.
  void CabTextures(const CabViewRead& cab, const std::u16string& base) {
    for (const CabViewRead::View& view : cab.Views) {
      const std::optional<std::u16string> folder = CombinePath(base, view.Folder);
      std::optional<std::u16string> built = folder ? CombinePath(*folder, view.Name) : std::nullopt;
      if (folder) {
        const std::optional<std::u16string> twin = CombinePath(*folder, view.Name1024);
        const std::optional<std::u16string> twinPath = twin ? NormaliseStockPath(*twin) : std::nullopt;
        if (twinPath && files_.Exists(*twinPath)) built = twin;
      }
      CabTexture(built, view.Name);
    }
    for (const std::u16string& graphic : cab.Graphics) CabTexture(CombinePath(base, graphic), graphic);
  }

  void CabTexture(const std::optional<std::u16string>& built, std::u16string_view name) {
    const TextureFound texture = files_.Texture(built, name);
    Note(StockFileKind::CabTexture, texture.Path, texture.Found && texture.Supported, Consequence::GreyTexture);
  }

  // An engine's cabs: the front CabView, its "_rv" rear one only when the
  // front loads, and a 3D cab only for an engine that names a CabView.
  void Cabs(const CarFileRead& car) {
    const std::u16string cabFolder = ConcatPath(folder_, CabViewFolder);
    if (!car.CabView) {
      Unnamed(StockFileKind::Cab, Shown(cabFolder), Consequence::NoCab);
      return;
    }
    const std::u16string& name = *car.CabView;
    bool any = false;
    if (CabFile(CombinePath(cabFolder, name), true) == Cab::Loaded) {
      any = true;
      const std::optional<std::u16string> rear =
          CombinePath(DirectoryPart(name), std::u16string(StemPart(name)) + u"_rv.cvf");
      if (rear) CabFile(CombinePath(cabFolder, *rear), false);
    }
    if (car.Cab3DShape && Cab3D(*car.Cab3DShape, name)) any = true;
    if (!any) {
      bool noted = false;
      for (StockFileNote& note : report_.Files) {
        if (note.Kind == StockFileKind::Cab && FoldEqual(note.Path, frontCab_)) {
          note.What = Consequence::NoCab;
          noted = true;
        }
      }
      if (!noted) Note(StockFileKind::Cab, frontCab_, false, Consequence::NoCab);
    }
  }

  // BuildCab3DView: the shape in CABVIEW3D, its .cvf beside it, else the
  // CabView's name in CABVIEW3D, else in CABVIEW.
  bool Cab3D(const std::u16string& shapeName, const std::u16string& cabName) {
    const std::u16string folder3d = ConcatPath(folder_, CabView3DFolder);
    const std::optional<std::u16string> shapeBuilt = CombinePath(folder3d, shapeName);
    const std::optional<std::u16string> shape = shapeBuilt ? NormaliseStockPath(*shapeBuilt) : std::nullopt;
    if (!shape || !files_.Exists(*shape)) {
      Note(StockFileKind::Cab, shape.value_or(Shown(shapeName)), false, Consequence::None);
      return false;
    }
    std::optional<std::u16string> cvf;
    std::u16string base;
    const std::u16string cabFolder = ConcatPath(folder_, CabViewFolder);
    for (const auto& [folder, name] : {std::pair{folder3d, WithExtension(shapeName, u".cvf")},
                                       std::pair{folder3d, cabName}, std::pair{cabFolder, cabName}}) {
      const std::optional<std::u16string> built = CombinePath(folder, name);
      const std::optional<std::u16string> at = built ? NormaliseStockPath(*built) : std::nullopt;
      if (at && files_.Exists(*at)) {
        cvf = at;
        base = folder;
        break;
      }
    }
    Note(StockFileKind::Cab, *shape, true, Consequence::None);
    if (!cvf) return false;
    const FileRead<CabViewRead>& cab = files_.CabView(*cvf);
    Note(StockFileKind::Cab, *cvf, true, Consequence::CarDropped, cab.Read);
    NoteIncludes(cab.Includes);
    if (!cab.Read) return false;
    if (!cab.Value.Loads) {
      Fails(StockFileKind::Cab, *cvf, Consequence::CarDropped);
      throw Dropped{DropReason::CabViewBroken};
    }
    // The viewer: the 3D cab's shape, its images in its own folder; the cvf's images.
    LoadedShape(StockFileKind::Cab, *shape, DirectoryPart(*shape), Consequence::None, StockFileKind::CabTexture);
    CabTextures(cab.Value, base);
    return true;
  }

  // A shape that is there, loaded once the car is known to stay.
  struct PendingShape {
    StockFileKind Kind;
    std::u16string Path;
    Consequence Fails;
  };

  StockFiles& files_;
  const StockPlaces& places_;
  CarReport& report_;
  std::u16string folder_;
  std::vector<PendingShape> shapes_;
  std::optional<std::u16string> mainShape_;
  std::optional<std::u16string> freightShape_;
  std::u16string frontCab_;
};

}  // namespace

bool CarReport::Has(Consequence what) const {
  for (const StockFileNote& note : Files) {
    if (note.What == what) return true;
  }
  return false;
}

std::shared_ptr<const CarReport> CarLoader::Share(const std::u16string& car, const StockPlaces& places) {
  std::pair<std::u16string, std::u16string> key{FoldCase(places.Route), FoldCase(car)};
  if (const auto it = reports_.find(key); it != reports_.end()) return it->second;
  return reports_.emplace(std::move(key), std::make_shared<const CarReport>(Build(car, places))).first->second;
}

CarReport CarLoader::Build(const std::u16string& car, const StockPlaces& places) {
  CarReport report;
  report.File = car;
  if (!files_.Exists(car)) {
    report.Status = CarStatus::Dropped;
    report.Why = DropReason::CarFileMissing;
    return report;
  }
  try {
    CarAccount(files_, car, places, report).Follow();
  } catch (const Dropped& dropped) {
    report.Status = CarStatus::Dropped;
    report.Why = dropped.Why;
    report.Drivable = false;
  }
  return report;
}

}  // namespace norwelt
