// The names of one folder's listing that a missing name may stand for:
// those equal to it once letter case, accents and separators are set aside
// (LooseName), those that differ from it only by a version at their end
// (X, X_v2, X v1.1), then those within a few edits of it. Built once from
// the listing; a question looks only at the names that share a piece of
// its own at about the same place and carry the same numbers and short
// codes, never at the whole listing, so that it costs the same in a
// listing of ten names or of a million.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace norwelt {

// How many edits (a unit added, dropped or replaced, or two neighbours
// swapped) a name of this loose length may be from another and still be
// offered: none for the shortest names, two for short ones, a few more for
// long ones, so that an edit stays a slip of the hand and never a word.
std::size_t EditBound(std::size_t looseLength);

// The edits between a and b, or bound + 1 once they are more than bound.
std::size_t BoundedEdits(std::u16string_view a, std::u16string_view b, std::size_t bound);

// The numbers and the short codes of a name (the runs of digits of any
// script, each digit by its value, and the runs of one or two letters
// between separators, signs or digits), loosened and in order, each
// starting with '#' (a number) or '@' (a code) and ending with a NUL.
// A version (v2, _v1.1) is neither. Two names that differ there name two
// things, however few edits apart they are: BR 218 and BR 212, PKP IC and
// PKP PR, Voiture_A and Voiture_B.
std::u16string Identifiers(std::u16string_view stem);

// The stem without the version at its end ("DELTIC-BASIC_v2", "X v1.1"
// give "DELTIC-BASIC", "X"): a "v" starting a word, followed by one digit
// or by numbers joined by dots, ending the name. V100 or V 60 is a
// locomotive's class, not a version.
std::u16string_view WithoutVersion(std::u16string_view stem);

// A name's stem and extension, at its last "."; the whole name is the stem
// without extensions.
struct NameParts {
  std::u16string_view Stem;
  std::u16string_view Extension;
};
NameParts SplitName(std::u16string_view name, bool extensions = true);

// The loose name of a stem, its bytes kept from an archive made on Windows
// read as Windows shows them, and its digits of any script as ASCII ones.
std::u16string LooseStem(std::u16string_view stem);

class NearNames {
 public:
  // With extensions, a name's extension (after its last ".") must be the
  // candidate's, letter case aside, and only the stems are compared:
  // a consist is never offered for a path.
  NearNames(std::vector<std::u16string> names, bool extensions);

  enum class Likeness : std::uint8_t { Loose, Version, Near };
  struct Match {
    std::uint32_t Index;  // of the name, in name order
    Likeness Like;
    std::uint32_t Edits;  // between the loose stems; 0 for Loose
  };
  // The names that `name` may stand for: the same loose name first, then
  // another version, then by edits; ties in name order.
  std::vector<Match> Find(std::u16string_view name) const;

  std::size_t Size() const { return at_.empty() ? 0 : at_.size() - 1; }
  // The listing's names in name order (NameLess).
  std::u16string_view Name(std::uint32_t index) const {
    return std::u16string_view(text_).substr(at_[index], at_[index + 1] - at_[index]);
  }
  // The memory the index holds, for the benchmark.
  std::size_t Bytes() const;

 private:
  struct Keyed {
    std::uint32_t key;
    std::uint32_t index;
    bool operator<(const Keyed& other) const {
      return key != other.key ? key < other.key : index < other.index;
    }
  };

  bool extensions_;
  // The names, one after the other; where each starts, with one end more.
  std::u16string text_;
  std::vector<std::uint32_t> at_;
  // By the loose stem without its version, with the extension.
  std::vector<Keyed> byBase_;
  // By a piece of the loose stem: its place among the pieces, the stem's
  // length, its extension, numbers and codes.
  std::vector<Keyed> byPiece_;
  // One bit per key of byPiece_, eight bits an entry: most pieces a
  // question asks about belong to no name, and are told so at once.
  std::vector<std::uint64_t> pieceBits_;
  unsigned pieceShift_ = 64;
};

}  // namespace norwelt
