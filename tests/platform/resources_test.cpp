/*
 * Loads textures and texts by bare name from the resources folder of a scratch content folder,
 * checking what is found, what is kept between loads and what is logged. Names are given without
 * an extension; the textures are stored as .png and the texts as .txt.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/content/resources.h"
#include "platform/core.h"
#include "platform/image/png_texture.h"
#include "scratch_content.h"

namespace {

TEST(Resources, NamedTexturesAndTextsLoadOnceFromTheResourcesFolder) {
  ScratchContent content;
  // This write also creates the resources folder that the PNG below goes into.
  content.Write("resources/notes.txt", "hello");
  World world(content.Options());
  std::string error;
  ASSERT_TRUE(WritePng(world.ContentFolder() / "resources/Icon.png", RgbaImage(4, 2), error));
  LogCapture log;

  Texture2D* icon = Resources::Load<Texture2D>("Icon");
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->name, "Icon");
  EXPECT_EQ(icon->width, 4);
  EXPECT_EQ(icon->height, 2);
  EXPECT_EQ(Resources::Load<Texture2D>("Icon"), icon);

  TextAsset* notes = Resources::Load<TextAsset>("notes");
  ASSERT_NE(notes, nullptr);
  EXPECT_EQ(notes->text, "hello");
  EXPECT_TRUE(log.Texts().empty());
}

TEST(Resources, MissingBrokenOrEscapingNamesReadNullWithOneLineEach) {
  ScratchContent content;
  content.Write("resources/Broken.png", "not a picture");
  // This file exists next to the resources folder, so null for ../secret means the name was
  // refused, not that nothing was there.
  content.Write("secret.txt", "outside");
  World world(content.Options());
  LogCapture log;
  // The second round must fail the same way without logging again, hence counts of 1 after two
  // attempts.
  for (int twice = 0; twice < 2; ++twice) {
    EXPECT_EQ(Resources::Load<Texture2D>("Missing"), nullptr);
    EXPECT_EQ(Resources::Load<Texture2D>("Broken"), nullptr);
    EXPECT_EQ(Resources::Load<TextAsset>("../secret"), nullptr);
  }
  EXPECT_EQ(log.Count("Resource texture \"Missing\""), 1u);
  EXPECT_EQ(log.Count("Resource texture \"Broken\""), 1u);
  EXPECT_EQ(log.Count("Resource text \"../secret\""), 1u);
}

}  // namespace
