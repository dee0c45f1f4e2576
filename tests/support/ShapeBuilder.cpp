// Shapes made to order: one tree of blocks, written as text or as tokens.
#include "tests/support/ShapeBuilder.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <variant>

#include "engine/files/TextCodec.h"
#include "engine/stock/ByteStream.h"
#include "tests/support/Fixture.h"

namespace norwelt::test {
namespace {

struct Flags {
  std::uint32_t Value;
};
struct Node;
using Item = std::variant<int, double, Flags, std::string, Node>;
struct Node {
  std::string Name;
  std::string Label;
  std::vector<Item> Items;
};

Node Block(std::string name, std::vector<Item> items, std::string label = {}) {
  return Node{std::move(name), std::move(label), std::move(items)};
}

// A list block: its count, then its entries.
Node List(std::string name, std::vector<Item> entries) {
  std::vector<Item> items{static_cast<int>(entries.size())};
  for (Item& entry : entries) items.push_back(std::move(entry));
  return Block(std::move(name), std::move(items));
}

Node Tree(const ShapeParts& drawn) {
  std::vector<Item> images;
  for (const std::string& image : drawn.Images) images.push_back(Block("image", {image}));
  std::vector<Item> textures;
  for (const int image : drawn.TextureImages) {
    textures.push_back(Block("texture", {image, 0, -3.0, Flags{0xff000000}}));
  }
  std::vector<Item> prims;
  for (const ShapeParts::PrimState& state : drawn.PrimStates) {
    std::vector<Item> indexes;
    for (const int t : state.Textures) indexes.push_back(t);
    prims.push_back(Block("prim_state", {Flags{0}, state.Shader, List("tex_idxs", indexes), 0.0, state.VertexState, 0, 0, 1}));
  }
  std::vector<Item> primitives;
  int current = 0;
  for (const int state : drawn.Primitives) {
    if (primitives.empty() || state != current) primitives.push_back(Block("prim_state_idx", {state}));
    current = state;
    primitives.push_back(Block("indexed_trilist", {Block("vertex_idxs", {3, 0, 0, 0}), Block("normal_idxs", {1, 0, 3}),
                                                   Block("flags", {1, Flags{0}})}));
  }
  const Node subObject = Block(
      "sub_object",
      {Block("sub_object_header",
             {Flags{0x400}, -1, -1, Flags{0x1d2}, Flags{0x1c4},
              Block("geometry_info", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                      List("geometry_nodes", {Block("geometry_node", {1, 0, 0, 0, 0,
                                                                                      Block("cullable_prims", {0, 0, 0})})}),
                                      Block("geometry_node_map", {1, 0})})}),
       List("vertices", {Block("vertex", {Flags{0}, 0, 0, Flags{0xffffffff}, Flags{0xff000000},
                                          Block("vertex_uvs", {1, 0})})}),
       List("vertex_sets", {Block("vertex_set", {0, 0, 1})}), List("primitives", primitives)});
  const Node level = Block("distance_level", {Block("distance_level_header", {Block("dlevel_selection", {2000.0}),
                                                                               Block("hierarchy", {1, -1})}),
                                               List("sub_objects", {subObject})});
  std::vector<Item> lods;
  for (int i = 0; i < drawn.LodControls; ++i) {
    lods.push_back(Block("lod_control", {Block("distance_levels_header", {0}), List("distance_levels", {level})}));
  }
  return Block(
      "shape",
      {Block("shape_header", {Flags{0}, Flags{0}}),
       List("volumes", {Block("vol_sphere", {Block("vector", {0.0, 0.0, 0.0}), 10.0})}),
       List("shader_names", {Block("named_shader", {std::string("TexDiff")})}),
       List("texture_filter_names", {Block("named_filter_mode", {std::string("MipLinear")})}),
       List("points", {Block("point", {0.0, 0.0, 0.0})}), List("uv_points", {Block("uv_point", {0.0, 0.0})}),
       List("normals", {Block("vector", {0.0, 1.0, 0.0})}), List("sort_vectors", {}), List("colours", {}),
       List("matrices", {Block("matrix", {1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0},
                               drawn.MatrixNamed ? "MAIN" : "")}),
       List("images", images), List("textures", textures), List("light_materials", {}),
       List("light_model_cfgs", {Block("light_model_cfg", {Flags{0}, List("uv_ops", {Block("uv_op_copy", {1, 0})})})}),
       List("vtx_states", {Block("vtx_state", {Flags{0}, 0, -5, 0, Flags{2}})}), List("prim_states", prims),
       List("lod_controls", lods)});
}

void WriteText(const Node& node, int depth, std::string& out) {
  out.append(static_cast<std::size_t>(depth), '\t');
  out += node.Name;
  if (!node.Label.empty()) out += " " + node.Label;
  out += " (";
  bool nested = false;
  for (const Item& item : node.Items) {
    if (const Node* child = std::get_if<Node>(&item)) {
      out += "\n";
      WriteText(*child, depth + 1, out);
      nested = true;
      continue;
    }
    out += " ";
    if (const int* i = std::get_if<int>(&item)) out += std::to_string(*i);
    if (const double* d = std::get_if<double>(&item)) {
      char text[32];
      std::snprintf(text, sizeof text, "%g", *d);
      out += text;
    }
    if (const Flags* f = std::get_if<Flags>(&item)) {
      char text[16];
      std::snprintf(text, sizeof text, "%08x", f->Value);
      out += text;
    }
    if (const std::string* s = std::get_if<std::string>(&item)) {
      out += s->find(' ') == std::string::npos && !s->empty() ? *s : "\"" + *s + "\"";
    }
  }
  if (nested) {
    out += "\n";
    out.append(static_cast<std::size_t>(depth), '\t');
  } else {
    out += " ";
  }
  out += ")";
}

std::uint32_t TokenOf(const std::string& name) {
  static const std::map<std::string, std::uint32_t> tokens{
      {"vector", 3}, {"normals", 5}, {"normal_idxs", 6}, {"points", 7}, {"uv_point", 8}, {"uv_points", 9},
      {"point", 2}, {"colours", 11}, {"image", 13}, {"images", 14}, {"texture", 15}, {"textures", 16},
      {"light_materials", 18}, {"lod_controls", 31}, {"lod_control", 32}, {"distance_levels_header", 33},
      {"distance_level_header", 34}, {"dlevel_selection", 35}, {"distance_levels", 36}, {"distance_level", 37},
      {"sub_objects", 38}, {"sub_object", 39}, {"sub_object_header", 40}, {"geometry_info", 41},
      {"geometry_nodes", 42}, {"geometry_node", 43}, {"geometry_node_map", 44}, {"cullable_prims", 45},
      {"vtx_state", 46}, {"vtx_states", 47}, {"vertex", 48}, {"vertex_uvs", 49}, {"vertices", 50},
      {"vertex_set", 51}, {"vertex_sets", 52}, {"primitives", 53}, {"prim_state", 54}, {"prim_states", 55},
      {"prim_state_idx", 56}, {"indexed_trilist", 60}, {"tex_idxs", 61}, {"vertex_idxs", 63}, {"flags", 64},
      {"matrix", 65}, {"matrices", 66}, {"hierarchy", 67}, {"volumes", 68}, {"vol_sphere", 69},
      {"shape_header", 70}, {"shape", 71}, {"shader_names", 72}, {"texture_filter_names", 74},
      {"sort_vectors", 76}, {"light_model_cfgs", 79}, {"light_model_cfg", 80}, {"uv_ops", 81},
      {"uv_op_copy", 84}, {"named_filter_mode", 125}, {"named_shader", 129}};
  return tokens.at(name);
}

void Put32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

std::string WriteBinary(const Node& node) {
  std::string body;
  body.push_back(static_cast<char>(node.Label.size()));
  body += Utf16Le(U16(node.Label));
  for (const Item& item : node.Items) {
    if (const Node* child = std::get_if<Node>(&item)) body += WriteBinary(*child);
    if (const int* i = std::get_if<int>(&item)) Put32(body, static_cast<std::uint32_t>(*i));
    if (const double* d = std::get_if<double>(&item)) {
      const float f = static_cast<float>(*d);
      std::uint32_t bits = 0;
      static_assert(sizeof bits == sizeof f);
      std::memcpy(&bits, &f, sizeof f);
      Put32(body, bits);
    }
    if (const Flags* f = std::get_if<Flags>(&item)) Put32(body, f->Value);
    if (const std::string* s = std::get_if<std::string>(&item)) {
      const std::u16string text = U16(*s);
      body.push_back(static_cast<char>(text.size() & 0xff));
      body.push_back(static_cast<char>(text.size() >> 8));
      body += Utf16Le(text);
    }
  }
  std::string out;
  const std::uint32_t token = TokenOf(node.Name);
  out.push_back(static_cast<char>(token & 0xff));
  out.push_back(static_cast<char>(token >> 8));
  out.push_back(0);
  out.push_back(0);
  Put32(out, static_cast<std::uint32_t>(body.size()));
  return out + body;
}

}  // namespace

ShapeParts ShapeDrawing(const std::vector<std::string>& images) {
  ShapeParts drawn;
  drawn.Images = images;
  for (std::size_t i = 0; i < images.size(); ++i) {
    drawn.TextureImages.push_back(static_cast<int>(i));
    drawn.PrimStates.push_back({{static_cast<int>(i)}, 0, 0});
    drawn.Primitives.push_back(static_cast<int>(i));
  }
  return drawn;
}

std::string ShapeText(const ShapeParts& drawn) {
  std::string text = "\r\n";
  WriteText(Tree(drawn), 0, text);
  text += "\r\n";
  return text;
}

std::string TextShapeFile(const ShapeParts& drawn) {
  return "\xFF\xFE" + Utf16Le(U16("SIMISA@@@@@@@@@@JINX0s1t______\r\n" + ShapeText(drawn)));
}

std::string Compressed(const std::string& inner) {
  std::string file = "SIMISA@F";
  Put32(file, static_cast<std::uint32_t>(inner.size()));
  file += "@@@@";
  return file + DeflateZlib(inner);
}

std::string CompressedTextShapeFile(const ShapeParts& drawn) {
  return Compressed("JINX0s1t______\r\n" + ShapeText(drawn));
}

std::string CompressedBinaryShapeFile(const ShapeParts& drawn) {
  return Compressed("JINX0s1b______\r\n" + WriteBinary(Tree(drawn)));
}

std::string BinaryShapeFile(const ShapeParts& drawn) {
  return "SIMISA@@@@@@@@@@JINX0s1b______\r\n" + WriteBinary(Tree(drawn));
}

}  // namespace norwelt::test
