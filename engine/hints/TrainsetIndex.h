// The engines and wagons of one TRAINSET folder, as the hints look for
// them: in its folders, one level below them (a pack unzipped into a
// folder of its own name, a multipack's variants in their subfolders) and
// in TRAINSET itself. Each name is kept once (a repaint family's folders
// share their file names), a file is two numbers, and the indexes hold
// numbers only, so that the whole index stays a small part of what the
// folder index spends on the same listings; every question looks at a
// bounded number of entries, whatever the size of the TRAINSET folder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/hints/NearNames.h"

namespace norwelt {

class TrainsetIndex {
 public:
  static constexpr std::uint32_t None = 0xFFFFFFFFu;

  // A place that holds files: a folder of TRAINSET, a folder inside one
  // (Sub, a name), or TRAINSET itself (Folder None).
  struct Place {
    std::uint32_t Folder;
    std::uint32_t Sub;
  };
  struct File {
    std::uint32_t Name;
    std::uint32_t Place;
  };

  explicit TrainsetIndex(std::vector<std::u16string> folders);
  TrainsetIndex(const TrainsetIndex&) = delete;
  TrainsetIndex& operator=(const TrainsetIndex&) = delete;

  // The files of a place: the folders in any order, each once, its own
  // files and then those of each of its subfolders one after the other
  // (an empty list marks the folder as added too); TRAINSET's own at any
  // time.
  void Add(std::uint32_t folder, std::u16string_view sub, const std::vector<std::u16string>& files);
  bool Added(std::uint32_t folder) const { return filesOf_[folder].first != None; }
  // The folder of Folders() of exactly that name, or None.
  std::uint32_t FolderNamed(std::u16string_view name) const;
  // Once every place is added: the indexes are made, and nothing more is added.
  void Finish();
  bool Finished() const { return finished_; }

  const NearNames& Folders() const { return folders_; }
  const File& FileAt(std::uint32_t file) const { return files_[file]; }
  const Place& PlaceOf(std::uint32_t file) const { return places_[files_[file].Place]; }
  std::u16string_view Text(std::uint32_t name) const {
    return std::u16string_view(names_).substr(nameAt_[name], nameAt_[name + 1] - nameAt_[name]);
  }
  // The file's name, and the names of its folder and subfolder (empty when none).
  std::u16string_view NameOf(std::uint32_t file) const { return Text(files_[file].Name); }
  std::u16string_view FolderOf(std::uint32_t file) const;
  std::u16string_view SubOf(std::uint32_t file) const;

  // The files of a folder of Folders(), its subfolders' included.
  std::pair<std::uint32_t, std::uint32_t> FilesOf(std::uint32_t folder) const {
    return Added(folder) ? filesOf_[folder] : std::pair<std::uint32_t, std::uint32_t>{0, 0};
  }
  // The files named `name` (letter case aside), at most `most` of them on
  // either side of where `looseFolder` (a loose name) stands among their
  // places, in the order of their places' loose names; those lying in
  // TRAINSET itself first. With a number, only the files whose place's
  // names hold that number.
  std::vector<std::uint32_t> Named(std::u16string_view name, std::u16string_view looseFolder, std::size_t most) const;
  std::vector<std::uint32_t> NamedWithNumber(std::u16string_view name, std::u16string_view number,
                                             std::u16string_view looseFolder, std::size_t most) const;
  // The loose name by which a place is ordered: its folder's, then its subfolder's.
  std::u16string LoosePlace(std::uint32_t place) const;

  std::size_t FileCount() const { return files_.size(); }
  // The memory the index holds, for the benchmark.
  std::size_t Bytes() const;

 private:
  struct Keyed {
    std::uint32_t key;
    std::uint32_t file;
  };
  std::uint32_t Intern(std::u16string_view name);
  template <typename Entry, typename KeyOf>
  std::vector<std::uint32_t> Around(const std::vector<Entry>& sorted, std::uint32_t key, KeyOf keyOf,
                                    std::u16string_view name, std::u16string_view looseFolder, std::size_t most) const;

  NearNames folders_;
  // The distinct names of files and subfolders, one after the other; where
  // each starts, with one end more; each one's hash, letter case folded.
  std::u16string names_;
  std::vector<std::uint32_t> nameAt_;
  std::vector<std::uint32_t> nameHash_;
  // While the places are added: the names by their hash, open addressing.
  std::vector<std::uint32_t> interned_;
  std::vector<Place> places_;
  // Each place's rank in the order of LoosePlace.
  std::vector<std::uint32_t> placeRank_;
  std::vector<File> files_;
  // Each folder's files, first and end; None while not added.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> filesOf_;
  bool finished_ = false;
  // The files by the hash of their names, then by their places' rank.
  std::vector<std::uint32_t> byName_;
  // The same, keyed by a name and one of its place's numbers.
  std::vector<Keyed> byNumber_;
};

}  // namespace norwelt
