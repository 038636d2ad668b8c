/*
 * Tests writing and reading PNG pictures, from files and from bytes in memory. A picture with
 * varied pixels is written and read back for comparison, then a good file is damaged or measured
 * against tight limits, and both readers must refuse it for the expected reason. The header of one
 * case is rewritten with a valid checksum, so that the reader's own size limit has to catch it.
 */
#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/image/png_file.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

// A folder of the test process's own, removed at the end.
struct PngFiles : ::testing::Test {
  // The process id keeps test processes that run at the same time out of each other's files.
  fs::path root = fs::temp_directory_path() / ("qv-png-" + std::to_string(::getpid()));
  void SetUp() override { fs::create_directories(root); }
  void TearDown() override {
    std::error_code ec;
    // The overload with an error code does not throw on failure, so a failed cleanup cannot fail a
    // test that passed.
    fs::remove_all(root, ec);
  }
  // Reads the whole file unformatted; one that cannot be opened gives an empty list.
  static Bytes Load(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
  }
  static void Save(const fs::path& file, const Bytes& bytes) {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }
};

// Every pixel different, alpha included, so a swapped channel or a flipped row shows.
RgbaImage Gradient(int width, int height) {
  // At 37 by 19 no channel wraps: 36 * 7 is 252 and 18 * 11 is 198. In wider pictures the first
  // channel wraps, but alpha still tells up to 256 columns apart.
  RgbaImage image(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      image.Set(x, y,
                {static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 11),
                 static_cast<std::uint8_t>(x + y), static_cast<std::uint8_t>(255 - x)});
  return image;
}

// PNG stores numbers with the highest byte first: 20000, which is 0x4E20, becomes 00 00 4E 20. The
// caller must leave room for four bytes from the given position.
void PutBigEndian(Bytes& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

// The file with its header claiming another size, its checksum made right again, so only the
// reader's own limits can refuse it.
Bytes WithClaimedSize(Bytes bytes, std::uint32_t width, std::uint32_t height) {
  // Positions in a PNG whose first chunk is the header: 8 bytes of signature and 4 of length come
  // before the type at 12, then follow width, height and five more bytes up to the checksum at 29.
  constexpr std::size_t kHeaderType = 12, kWidth = 16, kHeight = 20, kCrc = 29;
  PutBigEndian(bytes, kWidth, width);
  PutBigEndian(bytes, kHeight, height);
  // The checksum covers the type and the data but not the length: 4 + 13 = 17 bytes from position
  // 12, ending just before 29.
  const uLong crc = crc32(0, bytes.data() + kHeaderType, 17);
  PutBigEndian(bytes, kCrc, static_cast<std::uint32_t>(crc));
  return bytes;
}

TEST_F(PngFiles, ARoundTripKeepsEveryPixel) {
  // Width and height differ, so mixing them up would show.
  const RgbaImage image = Gradient(37, 19);
  std::string error;
  ASSERT_TRUE(WritePng(root / "a.png", image, error)) << error;

  auto fromFile = ReadPng(root / "a.png", PngLimits{}, error);
  ASSERT_TRUE(fromFile) << error;
  EXPECT_EQ(fromFile->width(), 37);
  EXPECT_EQ(fromFile->height(), 19);
  EXPECT_EQ(fromFile->bytes(), image.bytes());

  // The same file goes through the in-memory reader, which must give the same pixels.
  const Bytes bytes = Load(root / "a.png");
  auto fromBytes = ReadPng(bytes, PngLimits{}, error);
  ASSERT_TRUE(fromBytes) << error;
  EXPECT_EQ(fromBytes->bytes(), image.bytes());
}

// One way to spoil a good file: damage builds the bytes to read, limits are those given to the
// reader, and why is a part of the error text it must report.
struct Refusal {
  const char* label;
  std::function<Bytes(const Bytes&)> damage;
  PngLimits limits;
  const char* why;
};

TEST_F(PngFiles, DamagedAndOversizedFilesAreRefusedBeforeDecoding) {
  std::string error;
  ASSERT_TRUE(WritePng(root / "good.png", Gradient(64, 32), error)) << error;
  const Bytes good = Load(root / "good.png");
  auto same = [](const Bytes& b) { return b; };
  // Returns a function that is called later, so it holds its own copy of keep. The count must not
  // exceed the size of the good file.
  auto cut = [](std::size_t keep) {
    return [keep](const Bytes& b) { return Bytes(b.begin(), b.begin() + keep); };
  };
  // The good picture is 64 by 32, so limits of 63 and 31 miss it by one. Its pixels take 64 * 32 *
  // 4 = 8192 bytes against a limit of 8191. Limits that are not named keep their defaults, so one
  // rule is tested at a time.
  const Refusal cases[] = {
      {"empty", cut(0), {}, "not a PNG"},
      {"signature only", cut(8), {}, "not a PNG"},
      {"header cut", cut(20), {}, "not a PNG"},
      {"pixels cut",
       [](const Bytes& b) { return Bytes(b.begin(), b.end() - 40); },
       {},
       "damaged PNG"},
      {"not a picture", [](const Bytes&) { return Bytes(100, 'x'); }, {}, "not a PNG"},
      {"huge claimed size",
       [](const Bytes& b) { return WithClaimedSize(b, 20000, 20000); },
       {},
       "beyond the limit"},
      {"too wide", same, {.maxWidth = 63}, "beyond the limit"},
      {"too tall", same, {.maxHeight = 31}, "beyond the limit"},
      {"too many pixel bytes", same, {.maxPixelBytes = 64 * 32 * 4 - 1}, "bytes, over the limit"},
      {"file too large", same, {.maxFileBytes = 64}, "larger than 64 bytes"},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.label);
    const Bytes bytes = c.damage(good);
    // Cleared before each read so that a message left from the previous one cannot satisfy the
    // check.
    error.clear();
    EXPECT_FALSE(ReadPng(bytes, c.limits, error));
    EXPECT_NE(error.find(c.why), std::string::npos) << error;

    Save(root / "bad.png", bytes);
    error.clear();
    EXPECT_FALSE(ReadPng(root / "bad.png", c.limits, error));
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
  }
}

TEST_F(PngFiles, MissingFilesFoldersAndUnwritablePathsAreReported) {
  std::string error;
  EXPECT_FALSE(ReadPng(root / "absent.png", PngLimits{}, error));
  EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
  // The folder exists but is not a file, so it is refused with the same words as a missing one.
  EXPECT_FALSE(ReadPng(root, PngLimits{}, error));
  EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;

  // Missing parent folders are not created by the writer.
  EXPECT_FALSE(WritePng(root / "no" / "such" / "folder.png", Gradient(2, 2), error));
  EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
  // A width of zero leaves no pixels, and the error says so instead of blaming the path.
  EXPECT_FALSE(WritePng(root / "empty.png", RgbaImage(0, 5), error));
  EXPECT_NE(error.find("empty picture"), std::string::npos) << error;
}

}  // namespace
