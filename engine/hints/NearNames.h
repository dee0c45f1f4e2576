// The names of one folder's listing that a missing name may stand for:
// those equal to it once letter case, accents and separators are set aside
// (LooseName), then those within a few edits of it. Built once from the
// listing; a question looks only at the names of about its length that
// carry the same numbers and short codes, never at the whole listing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace norwelt {

// Two names that are one name written two ways: their stems have one loose
// name (LooseName, never an empty one) and, with extensions, their
// extensions are equal, letter case aside.
bool SameLooseName(std::u16string_view a, std::u16string_view b, bool extensions);

// How many edits (a unit added, dropped or replaced, or two neighbours
// swapped) a name of this loose length may be from another and still be
// offered: none for the shortest names, two for short ones, a few more for
// long ones, so that an edit stays a slip of the hand and never a word.
std::size_t EditBound(std::size_t looseLength);

// The edits between a and b, or bound + 1 once they are more than bound.
std::size_t BoundedEdits(std::u16string_view a, std::u16string_view b, std::size_t bound);

// The numbers and the short codes of a name (the runs of digits, and the
// runs of one or two letters between separators, signs or digits),
// loosened and in order. Two names that differ there name two things, however few edits
// apart they are: BR 218 and BR 212, PKP IC and PKP PR, Voiture_A and
// Voiture_B.
std::u16string Identifiers(std::u16string_view stem);

class NearNames {
 public:
  // With extensions, a name's extension (after its last ".") must be the
  // candidate's, letter case aside, and only the stems are compared:
  // a consist is never offered for a path.
  NearNames(std::vector<std::u16string> names, bool extensions);

  struct Match {
    std::uint32_t Index;  // of the name, in name order
    std::uint32_t Edits;  // 0: the same loose name
  };
  // The names that `name` may stand for, the same loose name first, then
  // by edits, then in name order.
  std::vector<Match> Find(std::u16string_view name) const;

  // The listing's names in name order (NameLess).
  const std::vector<std::u16string>& Names() const { return names_; }

 private:
  struct Keyed {
    std::uint64_t key;
    std::uint32_t index;
    bool operator<(const Keyed& other) const {
      return key != other.key ? key < other.key : index < other.index;
    }
  };

  std::u16string_view Loose(std::uint32_t index) const;

  bool extensions_;
  std::vector<std::u16string> names_;
  // Each name's loose stem, in one block; where it starts, with one end more.
  std::u16string loose_;
  std::vector<std::uint32_t> looseAt_;
  // The units each loose stem holds, one bit per unit modulo 64: a cheap
  // bound on the edits before they are counted.
  std::vector<std::uint64_t> units_;
  // By the loose name with its extension; by the extension, identifiers
  // and loose length.
  std::vector<Keyed> byLoose_;
  std::vector<Keyed> byShape_;
};

}  // namespace norwelt
