// A generated installation for the cars' part: rolling-stock folders whose
// engines and wagons are written as real ones are, each file of a real
// size: compressed binary shapes (SIMISA@F, zlib, JINX0s1b tokens) of some
// thousand vertices, their textures, cabs with their images and controls,
// sound files with their waves; the wagons' sound in the simulator's SOUND,
// shared by all of them; and activities whose consists use every car.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <variant>

#include "bench/Generator.h"
#include "engine/stock/ByteStream.h"

namespace norwelt::bench {
namespace {

namespace fs = std::filesystem;

// Writes the text as UTF-16 little-endian with its byte order mark: each char becomes itself and a
// zero byte. That holds for plain ASCII only, so names and bodies passed here must stay in it. The
// kind letter completes the header; 'e' gives "JINX0e0t______".
void WriteText(const fs::path& path, char kind, const std::string& body) {
  fs::create_directories(path.parent_path());
  const std::string text = std::string("SIMISA@@@@@@@@@@JINX0") + kind + "0t______\r\n\r\n" + body;
  std::string bytes = "\xFF\xFE";
  bytes.reserve(text.size() * 2 + 2);
  for (const char c : text) {
    bytes.push_back(c);
    bytes.push_back('\0');
  }
  // Binary mode matters: a text stream on Windows would put a lone byte before each "\n" and shift
  // every two-byte character after it. The temporary stream closes at the end of the statement, so
  // the file is complete on return.
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A file of that size that the check never reads (an image, a wave): its
// first bytes written, the rest a hole that takes no room on disk.
void WriteSized(const fs::path& path, const std::string& head, std::uintmax_t size) {
  // The file must exist before resize_file can stretch it, so the head goes first. The added part
  // reads as zeros, and a size below the head's length would cut the head.
  WriteBytes(path, head);
  fs::resize_file(path, size);
}

// Pads to four digits, so "Loco" and 3 give "Loco_0003"; a larger number is printed whole. Files
// and the texts that name them both go through here, which keeps the two in step. The result is
// cut at 63 characters.
std::string Numbered(const char* stem, int n) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%s_%04d", stem, n);
  return buffer;
}

// The binary shape format's blocks: a token, flags, a length, a label.
struct Block;
using Item = std::variant<std::uint32_t, float, std::string, Block>;
// A vector may be declared on a type that is not complete yet, which lets a Block hold Items that
// are Blocks themselves and so form a tree.
struct Block {
  std::uint16_t Token;
  std::vector<Item> Items;
  // Stands last and has a default, so that a block can be written as a token and its items alone;
  // in Shape only the "MAIN" block gives a label.
  std::string Label = {};
};

// Lowest byte first, whatever the machine's own order: 0x400 is written 00 04 00 00.
void Put32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

// Turns a block and, by recursion, its children into bytes. The body is built first because its
// length stands before it. That length counts the label and the items but not the eight bytes of
// token, flags and length: a block of three floats without a label has a body of 1 + 12 = 13 bytes
// and takes 21 in all.
std::string Binary(const Block& block) {
  // The label's length is one byte and counts characters, not bytes, so a label may have 255 at
  // most. A block without a label still has this byte, as zero.
  std::string body(1, static_cast<char>(block.Label.size()));
  for (const char c : block.Label) {
    body.push_back(c);
    body.push_back('\0');
  }
  for (const Item& item : block.Items) {
    // An item holds exactly one of the four kinds, so just one of these tests succeeds for it.
    if (const Block* child = std::get_if<Block>(&item)) body += Binary(*child);
    if (const std::uint32_t* u = std::get_if<std::uint32_t>(&item)) Put32(body, *u);
    if (const float* f = std::get_if<float>(&item)) {
      std::uint32_t bits = 0;
      // Copies the float's bit pattern rather than converting its value: 1.0f becomes 0x3f800000
      // and is written 00 00 80 3f.
      std::memcpy(&bits, f, sizeof bits);
      Put32(body, bits);
    }
    if (const std::string* s = std::get_if<std::string>(&item)) {
      // A string item has a two-byte length in characters, then two bytes for each: "TexDiff" is
      // 07 00 and fourteen bytes more.
      body.push_back(static_cast<char>(s->size() & 0xff));
      body.push_back(static_cast<char>(s->size() >> 8));
      for (const char c : *s) {
        body.push_back(c);
        body.push_back('\0');
      }
    }
  }
  std::string out;
  out.push_back(static_cast<char>(block.Token & 0xff));
  out.push_back(static_cast<char>(block.Token >> 8));
  out += std::string(2, '\0');
  Put32(out, static_cast<std::uint32_t>(body.size()));
  return out + body;
}

// Puts the number of entries before them, so that callers cannot give a wrong count; List(49,
// {at}) holds 1 and then at. The count is taken before the entries are moved out.
Block List(std::uint16_t token, std::vector<Item> entries) {
  std::vector<Item> items{static_cast<std::uint32_t>(entries.size())};
  items.insert(items.end(), std::make_move_iterator(entries.begin()), std::make_move_iterator(entries.end()));
  return {token, std::move(items)};
}

// A compressed binary shape of `vertices` vertices and twice as many
// triangles, each image drawn by primitives of its own; the matrix named.
std::string Shape(int vertices, const std::vector<std::string>& images, unsigned seed) {
  // A fixed seed gives the same shape on each run with the same library. The draws sit in braces,
  // which are evaluated left to right, so their order is fixed too.
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> coordinate(-12.0f, 12.0f);
  std::vector<Item> points, uvs, normals, vertexList, imageList, textures, prims, primitives;
  for (int v = 0; v < vertices; ++v) {
    points.push_back(Block{2, {coordinate(random), coordinate(random), coordinate(random)}});
    uvs.push_back(Block{8, {coordinate(random) / 24.0f, coordinate(random) / 24.0f}});
    normals.push_back(Block{3, {0.0f, 1.0f, 0.0f}});
    const auto at = static_cast<std::uint32_t>(v);
    // Points, uvs and normals each get one entry per vertex, in the same order, so the single
    // index at is valid in all three lists.
    vertexList.push_back(Block{48, {0u, at, at, 0xffffffffu, 0xff000000u, List(49, {at})}});
  }
  for (std::size_t i = 0; i < images.size(); ++i) {
    // The image, texture and prims entries are added in step, so n is the position of all three.
    // The later entries carry it to point back, and the block before each run of triangles carries
    // it to say which prims entry applies.
    const auto n = static_cast<std::uint32_t>(i);
    imageList.push_back(Block{13, {images[i]}});
    textures.push_back(Block{15, {n, 0u, -3.0f, 0xff000000u}});
    prims.push_back(Block{54, {0u, 0u, List(61, {n}), 0.0f, 0u, 0u, 0u, 1u}});
    std::vector<Item> indexes{static_cast<std::uint32_t>(3 * 2 * vertices / images.size())};
    for (int t = 0; t < 2 * vertices / static_cast<int>(images.size()); ++t) {
      for (int k = 0; k < 3; ++k) indexes.push_back(static_cast<std::uint32_t>(random() % static_cast<unsigned>(vertices)));
    }
    primitives.push_back(Block{56, {n}});
    primitives.push_back(Block{60, {Block{63, std::move(indexes)}, Block{6, {1u, 0u, 3u}}, Block{64, {1u, 0u}}}});
  }
  // The tree is built from the inside out, as a block takes its children by value: this one goes
  // into level, and level into shape. Lists that were moved in are left without their entries and
  // must not be used again below.
  const Block subObject{39,
                        {Block{40, {0x400u, 0xffffffffu, 0xffffffffu, 0x1d2u, 0x1c4u,
                                    Block{41, {0u, 0u, 0u, 0u, 0u, 0u, 0u, 0u, 0u, 0u,
                                               List(42, {Block{43, {1u, 0u, 0u, 0u, 0u, Block{45, {0u, 0u, 0u}}}}}),
                                               Block{44, {1u, 0u}}}}}},
                         List(50, std::move(vertexList)), List(52, {Block{51, {0u, 0u, static_cast<std::uint32_t>(vertices)}}}),
                         List(53, std::move(primitives))}};
  const Block level{37, {Block{34, {Block{35, {2000.0f}}, Block{67, {1u, 0xffffffffu}}}}, List(38, {subObject})}};
  const Block shape{71,
                    {Block{70, {0u, 0u}}, List(68, {Block{69, {Block{3, {0.0f, 0.0f, 0.0f}}, 10.0f}}}),
                     List(72, {Block{129, {std::string("TexDiff")}}}), List(74, {Block{125, {std::string("MipLinear")}}}),
                     List(7, std::move(points)), List(9, std::move(uvs)), List(5, std::move(normals)), List(76, {}),
                     List(11, {}), List(66, {Block{65, {1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f}, "MAIN"}}),
                     List(14, std::move(imageList)), List(16, std::move(textures)), List(18, {}),
                     List(79, {Block{80, {0u, List(81, {Block{84, {1u, 0u}}})}}}),
                     List(47, {Block{46, {0u, 0u, 0xfffffffbu, 0u, 2u}}}), List(55, std::move(prims)),
                     List(31, {Block{32, {Block{33, {0u}}, List(36, {level})}}})}};
  // The length stored in the header is that of the data before compression, its 16-byte inner
  // header included. The outer header is 16 bytes as well: the mark's 8, the length's 4 and four
  // "@". The zlib stream starts right after it, and MeasureStock's floor counts on that offset.
  const std::string inner = "JINX0s1b______\r\n" + Binary(shape);
  std::string file = "SIMISA@F";
  Put32(file, static_cast<std::uint32_t>(inner.size()));
  file += "@@@@";
  return file + DeflateZlib(inner);
}

// A cab of its own images, and controls drawn with images of their own.
std::string CabView(const std::string& stem, int controls) {
  // The image names must agree with the files that GenerateRealStock writes in CABVIEW: the stem
  // "Loco_0002" gives Loco_0002_front.ace and, for the first dial, Loco_0002_dial_0000.ace.
  std::string body = "Tr_CabViewFile (\r\n\tCabViewType ( 1 )\r\n";
  for (const char* side : {"front", "left", "right"}) body += "\tCabViewFile ( " + stem + "_" + side + ".ace )\r\n";
  for (int i = 0; i < 3; ++i) body += "\tPosition ( -0.517 2.83 8.137 )\r\n\tDirection ( 0 0 0 )\r\n";
  // The list opens with its number of controls, so the loop below must write exactly that many.
  body += "\tEngineData ( " + stem + " )\r\n\tCabViewControls ( " + std::to_string(controls) + "\r\n";
  for (int c = 0; c < controls; ++c) {
    body += "\t\tDial (\r\n\t\t\tType ( SPEEDOMETER DIAL )\r\n\t\t\tPosition ( 442 364 3 26 )\r\n\t\t\tGraphic ( " +
            Numbered((stem + "_dial").c_str(), c) + ".ace )\r\n\t\t\tStyle ( NEEDLE )\r\n\t\t\tScaleRange ( 0 160 )\r\n"
            "\t\t\tScalePos ( 233 127 )\r\n\t\t\tUnits ( KM_PER_HOUR )\r\n\t\t\tPivot ( 21 )\r\n\t\t\tDirIncrease ( 0 )\r\n"
            "\t\t)\r\n";
  }
  return body + "\t)\r\n)\r\n";
}

// A sound file of one group whose streams each play one wave in a loop.
std::string Sounds(const std::vector<std::string>& waves) {
  // The Streams count comes from the waves, one stream each, and an empty list gives a group with
  // no stream.
  std::string body = "Tr_SMS (\r\n\tScalabiltyGroup ( 5\r\n\t\tActivation ( ExternalCam ( ) CabCam ( ) Distance ( 1000 ) )\r\n"
                     "\t\tDeactivation ( Distance ( 1000 ) )\r\n\t\tVolume ( 1.0 )\r\n\t\tStreams ( " +
                     std::to_string(waves.size()) + "\r\n";
  for (const std::string& wave : waves) {
    // The counts inside the text are fixed by hand: 2 before the two triggers, 4 and 3 before the
    // pairs of each curve. The volume curve's pairs are 0 0, 5 0.5, 10 0.8 and 30 1, so a pair
    // added there needs the 4 changed.
    body += "\t\t\tStream (\r\n\t\t\t\tPriority ( 6 )\r\n\t\t\t\tTriggers ( 2\r\n\t\t\t\t\tInitial_Trigger ( StartLoop ( 1 File ( \"" +
            wave + "\" -1 ) SelectionMethod ( SequentialSelection ) ) )\r\n\t\t\t\t\tVariable_Trigger ( Speed_Inc_Past 1 "
            "ReleaseLoopRelease ( ) )\r\n\t\t\t\t)\r\n\t\t\t\tVolumeCurve ( SpeedControlled CurvePoints ( 4 0 0 5 0.5 10 0.8 "
            "30 1 ) Granularity ( 0.05 ) )\r\n\t\t\t\tFrequencyCurve ( SpeedControlled CurvePoints ( 3 0 11025 10 22050 30 "
            "44100 ) Granularity ( 0.05 ) )\r\n\t\t\t)\r\n";
  }
  return body + "\t\t)\r\n\t)\r\n)\r\n";
}

// The lines of a real car file that name no other file, as many as it has.
std::string Parameters(int lines) {
  std::string body;
  for (int i = 0; i < lines; ++i) body += "\t\tORTSParameter_" + std::to_string(i) + " ( " + std::to_string(i * 7 % 101) + " )\r\n";
  return body;
}

// Other image sizes are taken from this one: a cab's side view is four times as large, a dial's
// image a sixteenth, 10928 bytes.
constexpr std::uintmax_t ImageBytes = 174848;  // a 256 x 256 ACE with its mipmaps
constexpr std::uintmax_t WaveBytes = 352844;   // eight seconds at 22 kHz

}  // namespace

// Writes the whole installation under root and returns the route's folder, ready to be checked.
// Needs at least one folder, as the activities number their services modulo the folders. The
// missing share touches only the engines' images and waves; shapes, wagon images, cab images and
// the shared wagon sound are written whatever it is.
fs::path GenerateRealStock(const fs::path& root, int folders, double missingShare) {
  const fs::path trainset = root / "TRAINS" / "TRAINSET";
  // The seed is fixed, so two runs with the same arguments on the same library leave out the same
  // files. Each draw lies from 0 up to but not including 1: a share of 0 leaves out nothing, and 1
  // leaves out everything it is asked about.
  std::mt19937 random(7);
  const auto chance = [&](double share) { return std::uniform_real_distribution<double>(0, 1)(random) < share; };
  // One engine shape and one wagon shape, written in every folder.
  const std::vector<std::string> engineImages{"Loco_body.ace", "Loco_roof.ace", "Loco_bogie.ace", "Loco_cab.ace",
                                              "Loco_glass.ace", "Loco_details.ace"};
  const std::vector<std::string> wagonImages{"Wagon_body.ace", "Wagon_bogie.ace", "Wagon_details.ace"};
  // Building and compressing a shape is the costly step, so each is made once. The images carry no
  // folder number, so the same bytes suit every folder, given copies of the images beside them.
  const std::string engineShape = Shape(15000, engineImages, 1);
  const std::string wagonShape = Shape(5000, wagonImages, 2);
  const std::vector<std::string> wagonWaves{"Roulement.wav", "Freins.wav", "Attelage.wav"};
  // No folder's own SOUND gets a Wagon.sms, so the name in the .wag files leads to this one.
  WriteText(root / "SOUND" / "Wagon.sms", 'x', Sounds(wagonWaves));
  for (const std::string& wave : wagonWaves) WriteSized(root / "SOUND" / wave, "RIFF", WaveBytes);
  for (int f = 0; f < folders; ++f) {
    const fs::path folder = trainset / Numbered("Stock", f);
    const std::string loco = Numbered("Loco", f);
    // The files this text names are written below under the same names: two shapes, three sound
    // files and the cab. Renaming one means changing both places.
    WriteText(folder / (loco + ".eng"), 'e',
              "Wagon ( " + loco + "\r\n\tType ( Engine )\r\n\tWagonShape ( " + loco + ".s )\r\n\tSize ( 3m 4.3m 19.5m )\r\n"
              "\tMass ( 84t )\r\n" + Parameters(300) + "\tSound ( " + loco + ".sms )\r\n\tInside ( PassengerCabinFile ( " +
              loco + "_int.s ) Sound ( " + loco + "_int.sms ) )\r\n)\r\nEngine ( " + loco +
              "\r\n\tType ( Diesel )\r\n\tMaxPower ( 2000kW )\r\n" + Parameters(600) + "\tCabView ( " + loco +
              ".cvf )\r\n\tSound ( " + loco + "_cab.sms )\r\n)\r\n");
    WriteBytes(folder / (loco + ".s"), engineShape);
    // The interior reuses the wagon shape, and the folder's .wag files name this same file, so the
    // wagon images serve both.
    WriteBytes(folder / (loco + "_int.s"), wagonShape);
    for (const std::string& image : engineImages) {
      if (!chance(missingShare)) WriteSized(folder / image, "SIMISA@@@@@@@@@@", ImageBytes);
    }
    for (const std::string& image : wagonImages) WriteSized(folder / image, "SIMISA@@@@@@@@@@", ImageBytes);
    WriteText(folder / "CABVIEW" / (loco + ".cvf"), 'c', CabView(loco, 40));
    for (const char* side : {"front", "left", "right"}) {
      WriteSized(folder / "CABVIEW" / (loco + "_" + side + ".ace"), "SIMISA@@@@@@@@@@", 4 * ImageBytes);
    }
    // The 40 here must match the 40 given to CabView, or some dials would name images that are not
    // there, or images would lie unnamed.
    for (int c = 0; c < 40; ++c) {
      WriteSized(folder / "CABVIEW" / (Numbered((loco + "_dial").c_str(), c) + ".ace"), "SIMISA@@@@@@@@@@", ImageBytes / 16);
    }
    // Three sound files of eight waves each, 24 waves a folder. The .sms lists all eight even when
    // some are left out below, and that is what makes a wave missing rather than unused.
    for (const char* sound : {"", "_int", "_cab"}) {
      std::vector<std::string> waves;
      for (int w = 0; w < 8; ++w) waves.push_back(Numbered((loco + sound).c_str(), w) + ".wav");
      WriteText(folder / "SOUND" / (loco + sound + ".sms"), 'x', Sounds(waves));
      for (const std::string& wave : waves) {
        if (!chance(missingShare)) WriteSized(folder / "SOUND" / wave, "RIFF", WaveBytes);
      }
    }
    for (const char* wagonStem : {"Wagon_A", "Wagon_B"}) {
      const std::string wagon = Numbered(wagonStem, f);
      WriteText(folder / (wagon + ".wag"), 'w',
                "Wagon ( " + wagon + "\r\n\tType ( Freight )\r\n\tWagonShape ( " + loco + "_int.s )\r\n\tMass ( 22t )\r\n" +
                    Parameters(200) + "\tSound ( Wagon.sms )\r\n)\r\n");
    }
  }
  // Activities whose consists name every car: an engine and eleven wagons each.
  const fs::path route = root / "ROUTES" / "BENCH";
  // One consist for each folder, so that each engine is named by one.
  const int consists = folders;
  for (int c = 0; c < consists; ++c) {
    std::string cars = "\t\tEngine (\r\n\t\t\tUiD ( 0 )\r\n\t\t\tEngineData ( " + Numbered("Loco", c) + " " +
                       Numbered("Stock", c) + " )\r\n\t\t)\r\n";
    for (int w = 1; w < 12; ++w) {
      // For a fixed w, c running over all the consists reaches each folder once, whatever their
      // number, so both wagons of each folder are used. With 10 folders, consist 0 takes Wagon_B
      // of folder 7 at w = 1 and Wagon_A of folder 14 % 10 = 4 at w = 2.
      const int f = (c + w * 7) % folders;
      cars += "\t\tWagon (\r\n\t\t\tWagonData ( " + Numbered(w % 2 == 0 ? "Wagon_A" : "Wagon_B", f) + " " +
              Numbered("Stock", f) + " )\r\n\t\t\tUiD ( " + std::to_string(w) + " )\r\n\t\t)\r\n";
    }
    const std::string name = Numbered("Rame", c);
    WriteText(root / "TRAINS" / "CONSISTS" / (name + ".con"), 'D',
              "Train (\r\n\tTrainCfg ( " + name + "\r\n\t\tName ( \"" + name + "\" )\r\n" + cars + "\t)\r\n)\r\n");
    // The link between an activity and its cars: the activity names the service, the service names
    // the consist. All services share the one path.
    WriteText(route / "SERVICES" / (Numbered("Service", c) + ".srv"), 's',
              "Service_Definition (\r\n\tName ( \"" + Numbered("Service", c) + "\" )\r\n\tTrain_Config ( " + name +
                  " )\r\n\tPathID ( Chemin )\r\n)\r\n");
  }
  WriteText(route / "PATHS" / "Chemin.pat", 'P', "TrackPath (\r\n\tTrPathName ( \"Chemin\" )\r\n\tName ( \"Chemin\" )\r\n)\r\n");
  // One activity for four folders, and at least one. Each has a player service and the four after
  // it as traffic, wrapping at the end: with 8 folders, activity 1 plays service 4 among 5, 6, 7
  // and 0.
  for (int a = 0; a < std::max(1, folders / 4); ++a) {
    std::string traffic;
    for (int t = 1; t < 5; ++t) traffic += "\t\tService_Definition ( " + Numbered("Service", (a * 4 + t) % consists) + " 0\r\n\t\t)\r\n";
    WriteText(route / "ACTIVITIES" / (Numbered("Activite", a) + ".act"), 'a',
              "Tr_Activity (\r\n\tTr_Activity_Header (\r\n\t\tName ( \"" + Numbered("Activite", a) +
                  "\" )\r\n\t\tPathID ( Chemin )\r\n\t)\r\n\tTr_Activity_File (\r\n\t\tPlayer_Service_Definition ( " +
                  Numbered("Service", (a * 4) % consists) + "\r\n\t\t)\r\n" + traffic + "\t)\r\n)\r\n");
  }
  return route;
}

}  // namespace norwelt::bench
