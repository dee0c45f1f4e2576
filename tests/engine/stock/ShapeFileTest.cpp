// Shapes in all their forms, and which of their images Open Rails loads.
#include "engine/stock/ShapeFile.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/support/Fixture.h"
#include "tests/support/ShapeBuilder.h"

namespace norwelt {
namespace {

using test::ShapeParts;
using test::U16;
using test::U8;

// Converts the images to UTF-8 in the order the reader gives them, repeats included, so a
// comparison checks order and count as well as names.
std::vector<std::string> Images(const ShapeRead& read) {
  std::vector<std::string> images;
  for (const std::u16string& image : read.Images) images.push_back(U8(image));
  return images;
}

// The path is the same for each case, so two results can differ only through the bytes given.
ShapeRead Read(const std::string& bytes) { return ReadShape(bytes, u"TRAINS/TRAINSET/X/x.s", nullptr); }

// Write turns the same parts into the bytes of one file form, which lets a single expectation hold
// for each form.
struct FormCase {
  const char* Name;
  std::function<std::string(const ShapeParts&)> Write;
};

class ShapeForms : public ::testing::TestWithParam<FormCase> {};

// The drawing is made richer than its primitives need, so a reader that simply listed the image
// table would return four names instead of two.
TEST_P(ShapeForms, GiveTheImagesTheirPrimitivesUse) {
  ShapeParts drawn = test::ShapeDrawing({"body.ace", "roof.ace"});
  // An image no primitive uses, and a prim_state whose second texture is never drawn with.
  drawn.Images.push_back("unused.ace");
  drawn.Images.push_back("second.ace");
  drawn.TextureImages.push_back(2);
  drawn.TextureImages.push_back(3);
  // Texture 1 leads through TextureImages to image 1, roof.ace. Texture 3 leads to image 3,
  // second.ace, but it stands second in the list, so that name must stay out of the result.
  drawn.PrimStates[1].Textures = {1, 3};
  const ShapeRead read = Read(GetParam().Write(drawn));
  EXPECT_TRUE(read.Loads);
  EXPECT_EQ(Images(read), (std::vector<std::string>{"body.ace", "roof.ace"}));
}

TEST_P(ShapeForms, AShapeWithoutLevelsDoesNotLoad) {
  ShapeParts drawn = test::ShapeDrawing({"body.ace"});
  // Nothing else is changed, so a failure to load comes from the missing levels and not from a bad
  // index.
  drawn.LodControls = 0;
  EXPECT_FALSE(Read(GetParam().Write(drawn)).Loads);
}

// Each TEST_P above runs once per form. The last argument names the runs; GoogleTest wants these
// names unique and made of letters and digits, hence "CompressedText" without a space.
INSTANTIATE_TEST_SUITE_P(Forms, ShapeForms,
                         ::testing::Values(FormCase{"Text", test::TextShapeFile},
                                           FormCase{"CompressedText", test::CompressedTextShapeFile},
                                           FormCase{"CompressedBinary", test::CompressedBinaryShapeFile},
                                           FormCase{"Binary", test::BinaryShapeFile}),
                         [](const auto& param) { return std::string(param.param.Name); });

// Break damages one thing in a shape that would load without it, so each failure has a single
// cause.
struct BrokenCase {
  const char* Name;
  std::function<void(ShapeParts&)> Break;
};

class BrokenShapes : public ::testing::TestWithParam<BrokenCase> {};

// Each index Open Rails follows is checked as its lists check it: one out of
// range and the shape does not load, in text and in binary alike.
TEST_P(BrokenShapes, DoNotLoad) {
  ShapeParts drawn = test::ShapeDrawing({"body.ace", "roof.ace"});
  // The damage is done to the parts before they are written, so the text and the binary file carry
  // the same fault.
  GetParam().Break(drawn);
  EXPECT_FALSE(Read(test::TextShapeFile(drawn)).Loads);
  EXPECT_FALSE(Read(test::CompressedBinaryShapeFile(drawn)).Loads);
}

// A primitive names a prim_state, which names textures, which name images. The first three cases
// break one link each with 7, 5 and 9, past the end of the short lists that a drawing of two
// images has. The next two do the same for the vertex state and the shader. The last is no index
// at all: a matrix without its name stops the loading too.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenShapes,
    ::testing::Values(BrokenCase{"PrimStateIndex", [](ShapeParts& s) { s.Primitives.push_back(7); }},
                      BrokenCase{"TextureIndex", [](ShapeParts& s) { s.PrimStates[0].Textures = {5}; }},
                      BrokenCase{"ImageIndex", [](ShapeParts& s) { s.TextureImages[1] = 9; }},
                      BrokenCase{"VertexState", [](ShapeParts& s) { s.PrimStates[0].VertexState = 1; }},
                      BrokenCase{"Shader", [](ShapeParts& s) { s.PrimStates[1].Shader = 2; }},
                      BrokenCase{"UnnamedMatrix", [](ShapeParts& s) { s.MatrixNamed = false; }}),
    [](const auto& param) { return std::string(param.param.Name); });

TEST(ShapeFile, APrimStateWithoutTextureDrawsNone) {
  ShapeParts drawn = test::ShapeDrawing({"body.ace"});
  // An empty texture list is valid, unlike an index out of range: the shape still loads and only
  // its list of images is empty.
  drawn.PrimStates[0].Textures.clear();
  const ShapeRead read = Read(test::CompressedBinaryShapeFile(drawn));
  EXPECT_TRUE(read.Loads);
  EXPECT_TRUE(read.Images.empty());
}

TEST(ShapeFile, TheDeflateChecksumIsNeverChecked) {
  std::string file = test::CompressedBinaryShapeFile(test::ShapeDrawing({"body.ace"}));
  // The stream's checksum stands at its end, so changing the last byte leaves the packed data
  // whole. XOR with a value other than zero is sure to change the byte.
  file.back() = static_cast<char>(file.back() ^ 0x5a);
  EXPECT_TRUE(Read(file).Loads);
}

TEST(ShapeFile, BrokenFilesDoNotLoad) {
  const std::string good = test::CompressedBinaryShapeFile(test::ShapeDrawing({"body.ace"}));
  // The replacement is as long as the eight bytes it removes, so the rest of the file stays where
  // it was and only the header is wrong.
  EXPECT_FALSE(Read("SIMISA@X" + good.substr(8)).Loads);                        // header
  EXPECT_FALSE(Read(good.substr(0, good.size() / 2)).Loads);                     // stream cut short
  // Compressed wraps the text in a sound container, so the reader gets as far as the sub-header,
  // where "x" stands in place of the "t" or "b" of the other cases.
  EXPECT_FALSE(Read(test::Compressed("JINX0s1x______\r\n")).Loads);              // sub-header
  EXPECT_FALSE(Read(test::Compressed("JINX0s1b______\r\n\x47\x00\x00\x00")).Loads);  // block cut short
  // Empty input has no header to compare and must end as an ordinary failure to load.
  EXPECT_FALSE(Read("").Loads);
}

TEST(ShapeFile, ATextShapeThatEndsBeforeItsCountsDoesNotLoad) {
  // Found by the fuzzer: counts that the file's end cannot hold were walked
  // through empty blocks until memory ran out.
  const std::string text = "JINX0s1t______\r\n" + test::ShapeText(test::ShapeDrawing({"body.ace"}));
  for (const char* part : {"images (", "prim_states (", "tex_idxs ("}) {
    const std::size_t at = text.find(part);
    // Without this stop a part that is not found would give npos, and adding the part's length
    // would wrap round and cut the text at a wrong place.
    ASSERT_NE(at, std::string::npos) << part;
    // The text ends right after the count, without values or a closing bracket. 2000000000 still
    // fits a signed 32-bit integer, so it is the size of the count that is tested and not an
    // overflow in parsing it.
    const std::string cut = text.substr(0, at + std::string(part).size()) + " 2000000000";
    EXPECT_FALSE(Read(test::Compressed(cut)).Loads) << part;
  }
}

TEST(ShapeFile, ATextureListShorterThanItsCountDrawsWithItsFirst) {
  // A text block's values end at its ")"; Open Rails reads what its count
  // asks beyond that as zeros, and only the first index draws.
  const std::string text = test::ShapeText(test::ShapeDrawing({"body.ace", "roof.ace"}));
  // 3 is slightly more than the list holds. 2000000000 shows that the missing entries must not
  // cost time or memory in proportion to the count.
  for (const char* count : {"3", "2000000000"}) {
    std::string changed = text;
    const std::string list = "tex_idxs ( 1 ";
    const std::size_t at = changed.find(list);
    ASSERT_NE(at, std::string::npos);
    // Only the count is replaced, and only in the first list found: its one index and its ")"
    // stay, so a list of one now claims 3.
    changed.replace(at, list.size(), std::string("tex_idxs ( ") + count + " ");
    EXPECT_EQ(Images(Read(test::Compressed("JINX0s1t______\r\n" + changed))), (std::vector<std::string>{"body.ace", "roof.ace"}))
        << count;
  }
}

TEST(ShapeFile, CompressedTextIsReadAsAscii) {
  const ShapeParts drawn = test::ShapeDrawing({"\xC3\xA9t\xC3\xA9.ace"});
  // Each accented letter is two bytes in UTF-8, and each byte outside ASCII becomes its own
  // question mark: two letters give four marks around the "t".
  EXPECT_EQ(Images(Read(test::CompressedTextShapeFile(drawn))), std::vector<std::string>{"??t??.ace"});
  EXPECT_EQ(Images(Read(test::TextShapeFile(drawn))), std::vector<std::string>{"\xC3\xA9t\xC3\xA9.ace"});
}

TEST(ShapeDescriptor, ReadsWithAShapeStatement) {
  // Puts the byte order mark and the signature line before the body and encodes the whole as
  // UTF-16, so each case states only its blocks.
  const auto read = [](const std::string& body) {
    return ReadShapeDescriptor(test::Utf16Le(U16("\xEF\xBB\xBFSIMISA@@@@@@@@@@JINX0t1t______\r\n" + body)),
                               u"TRAINS/TRAINSET/X/x.sd", nullptr);
  };
  const DescriptorRead box = read("shape ( x.s\r\n ESD_Detail_Level ( 0 )\r\n ESD_Bounding_Box ( -1 0 -5 1 4 5 ) )");
  EXPECT_TRUE(box.Reads);
  EXPECT_TRUE(box.BoundingBox);
  // An empty box block is not an error: the descriptor reads, but reports no box.
  const DescriptorRead none = read("shape ( x.s ESD_Bounding_Box ( ) )");
  EXPECT_TRUE(none.Reads);
  EXPECT_FALSE(none.BoundingBox);
  EXPECT_FALSE(read("nothing ( x.s )").Reads);
  EXPECT_FALSE(read("shape ( x.s ESD_SubObj x )").Reads);  // SkipBlock without a block
}

}  // namespace
}  // namespace norwelt
