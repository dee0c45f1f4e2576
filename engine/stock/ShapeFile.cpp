// A shape's blocks, text or binary, walked by position as Open Rails reads
// them, keeping only what says which images its primitives draw with and
// whether it loads at all.
#include "engine/stock/ShapeFile.h"

#include <memory>
#include <optional>
#include <unordered_set>

#include "engine/stock/ByteStream.h"
#include "engine/stock/StockPath.h"

namespace norwelt {
namespace {

// The binary token numbers that the walk tells apart (Open Rails' TokenID).
constexpr std::uint32_t PrimStateIdxToken = 56;
constexpr std::uint32_t IndexedTrilistToken = 60;

// A text shape is decoded whole; real ones are a few megabytes.
constexpr std::size_t MaxTextShapeBytes = 32u << 20;

// Anything that makes Open Rails' shape loader throw.
struct ShapeBroken {};

// One open block of the file, as Open Rails' SBR sees it.
class Block {
 public:
  virtual ~Block() = default;
  virtual std::unique_ptr<Block> SubBlock() = 0;
  virtual int ReadInt() = 0;
  // Flags and floats are read and not kept.
  virtual void SkipValue() = 0;
  virtual std::u16string ReadString() = 0;
  // The rest of the block, unread.
  virtual void Skip() = 0;
  std::uint32_t Id = 0;
  bool Labelled = false;
};

// Binary blocks: uint16 token, uint16 flags, uint32 length, then a label of
// a one-byte length and that many UTF-16 units, all counted in the length.
class BinaryBlock final : public Block {
 public:
  BinaryBlock(ByteStream& in, std::uint64_t remaining) : in_(in), remaining_(remaining) {}

  std::unique_ptr<Block> SubBlock() override {
    std::string header;
    Take(8, header);
    const auto u16 = [&](std::size_t at) {
      return static_cast<std::uint32_t>(static_cast<unsigned char>(header[at]) |
                                        (static_cast<unsigned char>(header[at + 1]) << 8));
    };
    const std::uint32_t length = u16(4) | (u16(6) << 16);
    if (length > remaining_) throw ShapeBroken{};
    auto block = std::make_unique<BinaryBlock>(in_, length);
    remaining_ -= length;
    block->Id = u16(0);
    std::string label;
    block->Take(1, label);
    const std::size_t labelUnits = static_cast<unsigned char>(label[0]);
    if (labelUnits > 0) {
      block->Take(labelUnits * 2, label);
      block->Labelled = true;
    }
    return block;
  }

  int ReadInt() override {
    std::string bytes;
    Take(4, bytes);
    const std::uint32_t value = static_cast<unsigned char>(bytes[0]) | (static_cast<unsigned char>(bytes[1]) << 8) |
                                (static_cast<unsigned char>(bytes[2]) << 16) |
                                (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[3])) << 24);
    return static_cast<int>(value);
  }

  void SkipValue() override {
    std::string bytes;
    Take(4, bytes);
  }

  std::u16string ReadString() override {
    std::string bytes;
    Take(2, bytes);
    const std::size_t units = static_cast<unsigned char>(bytes[0]) | (static_cast<unsigned char>(bytes[1]) << 8);
    Take(units * 2, bytes);
    std::u16string text(units, u'\0');
    for (std::size_t i = 0; i < units; ++i) {
      text[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                      (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
    }
    return text;
  }

  void Skip() override {
    if (!in_.Skip(remaining_)) throw ShapeBroken{};
    remaining_ = 0;
  }

 private:
  void Take(std::size_t count, std::string& out) {
    if (count > remaining_ || !in_.ReadExactly(out, count)) throw ShapeBroken{};
    remaining_ -= count;
  }

  ByteStream& in_;
  std::uint64_t remaining_;
};

// Text blocks: "name [label] ( values and blocks )", read through the STF
// reader as Open Rails' UnicodeBlockReader does. A file that ends while a
// block or a value is still to be read is broken: otherwise a count of two
// thousand million would be walked through empty blocks.
class TextBlock final : public Block {
 public:
  explicit TextBlock(StfReader& in) : in_(in) {}

  std::unique_ptr<Block> SubBlock() override {
    NotAtEnd();
    auto block = std::make_unique<TextBlock>(in_);
    std::u16string token = in_.ReadItem();
    if (token == u"(") return block;  // a block without a name: a comment
    const std::u16string name = StfReader::Lower(token);
    if (name == u"prim_state_idx") block->Id = PrimStateIdxToken;
    if (name == u"indexed_trilist") block->Id = IndexedTrilistToken;
    if (token == u")") return block;
    token = in_.ReadItem();
    if (token != u"(") {
      block->Labelled = true;
      in_.MustMatch(u"(");
    }
    return block;
  }

  int ReadInt() override {
    NotAtEnd();
    return in_.ReadInt(std::nullopt);
  }
  void SkipValue() override {
    NotAtEnd();
    in_.SkipNumber();
  }
  std::u16string ReadString() override {
    NotAtEnd();
    return in_.ReadItem();
  }

  void Skip() override {
    int depth = 1;
    while (depth > 0) {
      const std::u16string token = in_.ReadItem();
      if (token.empty() && in_.Eof()) return;
      if (token == u"(") ++depth;
      if (token == u")") --depth;
    }
  }

 private:
  void NotAtEnd() const {
    if (in_.Eof()) throw ShapeBroken{};
  }

  StfReader& in_;
};

int Count(Block& block) {
  const int count = block.ReadInt();
  if (count < 0) throw ShapeBroken{};
  return count;
}

struct PrimState {
  int Shader = 0;
  int FirstTexture = -1;  // no texture
  int VertexState = 0;
};

struct Walked {
  int ShaderNames = 0;
  int LightConfigs = 0;
  std::vector<int> VertexLightConfigs;
  std::vector<std::u16string> Images;
  std::vector<int> TextureImages;
  std::vector<PrimState> PrimStates;
  std::vector<int> Primitives;  // each primitive's prim_state index
};

// shape ( shape_header volumes shader_names texture_filter_names points
// uv_points normals sort_vectors colours matrices images textures
// light_materials light_model_cfgs vtx_states prim_states lod_controls
// [animations] ), by position as Open Rails reads it.
Walked Walk(Block& file) {
  Walked walked;
  std::unique_ptr<Block> shape = file.SubBlock();
  for (int index = 0; index < 17; ++index) {
    std::unique_ptr<Block> part = shape->SubBlock();
    switch (index) {
      case 2:
        walked.ShaderNames = Count(*part);
        break;
      case 9:  // matrices: each named, as Open Rails upper-cases each name
        for (int i = Count(*part); i > 0; --i) {
          std::unique_ptr<Block> matrix = part->SubBlock();
          if (!matrix->Labelled) throw ShapeBroken{};
          matrix->Skip();
        }
        break;
      case 10:
        for (int i = Count(*part); i > 0; --i) {
          std::unique_ptr<Block> image = part->SubBlock();
          walked.Images.push_back(image->ReadString());
          image->Skip();
        }
        break;
      case 11:
        for (int i = Count(*part); i > 0; --i) {
          std::unique_ptr<Block> texture = part->SubBlock();
          walked.TextureImages.push_back(texture->ReadInt());
          texture->Skip();
        }
        break;
      case 13:
        walked.LightConfigs = Count(*part);
        break;
      case 14:
        for (int i = Count(*part); i > 0; --i) {
          std::unique_ptr<Block> state = part->SubBlock();
          state->SkipValue();  // flags
          state->ReadInt();    // matrix
          state->ReadInt();    // light material
          walked.VertexLightConfigs.push_back(state->ReadInt());
          state->Skip();
        }
        break;
      case 15:
        for (int i = Count(*part); i > 0; --i) {
          std::unique_ptr<Block> state = part->SubBlock();
          PrimState prim;
          state->SkipValue();  // flags
          prim.Shader = state->ReadInt();
          std::unique_ptr<Block> textures = state->SubBlock();
          // Only the first index draws; the others are passed over with
          // the rest of the block (a text block's values, once at its ")",
          // would otherwise be read as zeros count times over).
          if (Count(*textures) > 0) prim.FirstTexture = textures->ReadInt();
          textures->Skip();
          state->SkipValue();  // z bias
          prim.VertexState = state->ReadInt();
          state->Skip();
          walked.PrimStates.push_back(prim);
        }
        break;
      case 16: {
        const int lods = Count(*part);
        if (lods == 0) throw ShapeBroken{};  // "Shape file missing lod_control section"
        for (int l = 0; l < lods; ++l) {
          std::unique_ptr<Block> lod = part->SubBlock();
          lod->SubBlock()->Skip();  // distance_levels_header
          std::unique_ptr<Block> levels = lod->SubBlock();
          const int levelCount = Count(*levels);
          if (levelCount == 0) throw ShapeBroken{};
          for (int d = 0; d < levelCount; ++d) {
            std::unique_ptr<Block> level = levels->SubBlock();
            level->SubBlock()->Skip();  // distance_level_header
            std::unique_ptr<Block> objects = level->SubBlock();
            const int objectCount = Count(*objects);
            if (objectCount == 0) throw ShapeBroken{};
            for (int o = 0; o < objectCount; ++o) {
              std::unique_ptr<Block> object = objects->SubBlock();
              object->SubBlock()->Skip();  // sub_object_header
              object->SubBlock()->Skip();  // vertices
              object->SubBlock()->Skip();  // vertex_sets
              std::unique_ptr<Block> primitives = object->SubBlock();
              int state = 0;
              for (int p = Count(*primitives); p > 0; --p) {
                std::unique_ptr<Block> primitive = primitives->SubBlock();
                if (primitive->Id == PrimStateIdxToken) {
                  state = primitive->ReadInt();
                } else if (primitive->Id == IndexedTrilistToken) {
                  walked.Primitives.push_back(state);
                } else {
                  throw ShapeBroken{};  // "Unexpected primitive type"
                }
                primitive->Skip();
              }
              primitives->Skip();
              object->Skip();
            }
            objects->Skip();
            level->Skip();
          }
          levels->Skip();
          lod->Skip();
        }
        break;
      }
      default:
        break;
    }
    part->Skip();
  }
  return walked;
}

// The images Open Rails loads for each primitive, every index checked as its
// lists check them.
std::vector<std::u16string> UsedImages(const Walked& walked) {
  const auto within = [](int index, std::size_t size) {
    return index >= 0 && static_cast<std::size_t>(index) < size;
  };
  std::vector<std::u16string> used;
  std::unordered_set<int> seen;
  for (const int stateIndex : walked.Primitives) {
    if (!within(stateIndex, walked.PrimStates.size())) throw ShapeBroken{};
    const PrimState& state = walked.PrimStates[static_cast<std::size_t>(stateIndex)];
    if (!within(state.VertexState, walked.VertexLightConfigs.size())) throw ShapeBroken{};
    const int lightConfig = walked.VertexLightConfigs[static_cast<std::size_t>(state.VertexState)];
    if (!within(lightConfig, static_cast<std::size_t>(walked.LightConfigs))) throw ShapeBroken{};
    if (!within(state.Shader, static_cast<std::size_t>(walked.ShaderNames))) throw ShapeBroken{};
    if (state.FirstTexture < 0) continue;
    if (!within(state.FirstTexture, walked.TextureImages.size())) throw ShapeBroken{};
    const int image = walked.TextureImages[static_cast<std::size_t>(state.FirstTexture)];
    if (!within(image, walked.Images.size())) throw ShapeBroken{};
    if (seen.insert(image).second) used.push_back(walked.Images[static_cast<std::size_t>(image)]);
  }
  return used;
}

std::u16string DecodeUtf16Le(std::string_view bytes) {
  std::u16string text(bytes.size() / 2, u'\0');
  for (std::size_t i = 0; i < text.size(); ++i) {
    text[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                    (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
  }
  return text;
}

// .NET's Encoding.ASCII: a byte above 0x7F is "?".
std::u16string DecodeAscii(std::string_view bytes) {
  std::u16string text(bytes.size(), u'\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const unsigned char b = static_cast<unsigned char>(bytes[i]);
    text[i] = b < 0x80 ? static_cast<char16_t>(b) : u'?';
  }
  return text;
}

// The eight characters of a header or sub-header, from 16 ASCII bytes or 32
// UTF-16 bytes (fewer at the end of the file, the rest zero).
std::u16string HeaderText(ByteStream& in, bool unicode) {
  std::string bytes;
  in.ReadExactly(bytes, unicode ? 32 : 16);
  bytes.resize(unicode ? 32 : 16, '\0');
  return unicode ? DecodeUtf16Le(std::string_view(bytes).substr(0, 16)) : DecodeAscii(bytes.substr(0, 8));
}

ShapeRead Decode(std::string_view bytes, const std::u16string& path, StfIncludes* includes) {
  MemoryByteStream file(bytes);
  std::string mark;
  file.ReadExactly(mark, 2);
  const bool unicode = mark == "\xFF\xFE";
  std::u16string header;
  if (unicode) {
    header = HeaderText(file, true);
  } else {
    std::string rest;
    file.ReadExactly(rest, 14);
    std::string all = mark + rest;
    all.resize(16, '\0');
    header = DecodeAscii(std::string_view(all).substr(0, 8));
  }

  std::unique_ptr<ByteStream> inflated;
  ByteStream* in = &file;
  std::string skipped;
  if (header.starts_with(u"SIMISA@F")) {
    file.ReadExactly(skipped, 2);  // the zlib header; then the deflate stream itself
    const std::size_t at = (unicode ? 2 + 32 : 16) + 2;
    inflated = InflateRaw(bytes.substr(std::min(at, bytes.size())), MaxInflatedShapeBytes);
    in = inflated.get();
  } else if (header.starts_with(u"\r\nSIMISA")) {
    file.ReadExactly(skipped, 4);
  } else if (!header.starts_with(u"SIMISA@@")) {
    throw ShapeBroken{};  // "Unrecognized header"
  }

  const std::u16string subHeader = HeaderText(*in, unicode);
  Walked walked;
  if (subHeader[7] == u't') {
    std::string rest;
    char buffer[65536];
    for (std::size_t got; (got = in->Read(buffer, sizeof buffer)) > 0;) {
      rest.append(buffer, got);
      if (rest.size() > MaxTextShapeBytes) throw ShapeBroken{};
    }
    if (in->Broken()) throw ShapeBroken{};
    const std::u16string text = unicode ? DecodeUtf16Le(rest) : DecodeAscii(rest);
    rest.clear();
    rest.shrink_to_fit();
    StfReader reader(text, path, includes, false, true);
    TextBlock top(reader);
    walked = Walk(top);
  } else if (subHeader[7] == u'b') {
    BinaryBlock top(*in, UINT64_MAX);
    walked = Walk(top);
  } else {
    throw ShapeBroken{};  // "Unrecognized subHeader"
  }
  if (in->Broken()) throw ShapeBroken{};
  ShapeRead read;
  read.Images = UsedImages(walked);
  read.Loads = true;
  return read;
}

}  // namespace

ShapeRead ReadShape(std::string_view bytes, const std::u16string& path, StfIncludes* includes) {
  try {
    return Decode(bytes, path, includes);
  } catch (const ShapeBroken&) {
  } catch (const StfError&) {
  }
  return {};
}

DescriptorRead ReadShapeDescriptor(std::string_view bytes, const std::u16string& path, StfIncludes* includes) {
  DescriptorRead read;
  try {
    const std::u16string text = DecodeStfBytes(bytes);
    StfReader stf(text, path, includes, false);
    stf.ParseFile([&](const std::u16string& token) {
      if (token != u"shape") return;
      read.Reads = true;
      read.BoundingBox = false;
      stf.ReadString();  // the shape's file name
      stf.ParseBlock([&](const std::u16string& inner) {
        if (inner == u"esd_subobj") {
          stf.SkipBlock();
        } else if (inner == u"esd_bounding_box") {
          stf.MustMatch(u"(");
          if (stf.ReadString() == u")") {
            read.BoundingBox = false;
            return;
          }
          stf.StepBackOneItem();
          for (int i = 0; i < 6; ++i) stf.SkipNumber();
          stf.SkipRestOfBlock();
          read.BoundingBox = true;
        }
      });
    });
    return read;  // without a shape statement: "Missing shape statement"
  } catch (const StfError&) {
    return {};
  }
}

}  // namespace norwelt
