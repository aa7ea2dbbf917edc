/*
 * Checks that quality levels read from the project settings can be selected by index, and that the
 * current mip skip decides the base level of textures uploaded after it is set. The quality state
 * is static, so the fixture resets it around the test.
 */
#include "hexmarch_source_dir.h"
#include "engine/core/project_settings.h"
#include "engine/render/gl.h"
#include "engine/render/quality.h"
#include "engine/render/texture.h"
#include "tests/render/render_fixture.h"

namespace render_test {
namespace {

class QualityTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    // A skip in the base SetUp returns only from that function, so this one has to stop by itself.
    if (IsSkipped()) return;
    ASSERT_TRUE(ProjectSettings::load(HEXMARCH_SOURCE_DIR "/content/settings/project.json"));
    Quality::reset();
  }
  void TearDown() override {
    Quality::reset();
    RenderTest::TearDown();
  }
  static GLint BaseLevelOf(Texture& texture) {
    glBindTexture(GL_TEXTURE_2D, texture.gl_texture());
    // Stays -1 if the query writes nothing, which matches no expected level.
    GLint base = -1;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, &base);
    return base;
  }
};

TEST_F(QualityTest, LevelsComeFromTheProjectAndDriveTextureUploads) {
  EXPECT_EQ(Quality::level(), -1);
  EXPECT_EQ(Quality::level_names(), (std::vector<std::string>{"VeryHigh", "High", "Medium", "Low"}));
  // Four levels have indices 0 to 3, so 4 is refused and the level stays -1.
  EXPECT_FALSE(Quality::set_level(4));
  EXPECT_EQ(Quality::level(), -1);

  ASSERT_TRUE(Quality::set_level(3));
  EXPECT_EQ(Quality::current().name, "Low");
  EXPECT_EQ(Quality::current().shadows, ShadowQuality::off);
  EXPECT_EQ(Quality::current().texture_mip_skip, 1);
  ASSERT_TRUE(Quality::set_level(0));
  EXPECT_EQ(Quality::current().shadow_cascades, 4);
  EXPECT_EQ(Quality::current().anisotropic, AnisotropicFiltering::forced);

  // The mip skip is taken when a mipmapped texture is uploaded; a texture
  // without mips keeps its only level.
  Quality::current().texture_mip_skip = 2;
  Texture2D mipped(16, 16, TextureFormat::RGBA32, true);
  EXPECT_EQ(BaseLevelOf(mipped), 2);
  Texture2D flat(16, 16, TextureFormat::RGBA32, false);
  EXPECT_EQ(BaseLevelOf(flat), 0);
  // Out-of-range values are brought into bounds and never skip every level.
  Quality::current().texture_mip_skip = 9;
  Quality::apply();
  EXPECT_EQ(Quality::current().texture_mip_skip, 3);
  Texture2D small(2, 2, TextureFormat::RGBA32, true);
  // A 2x2 texture has only levels 0 and 1, so a skip of 3 ends at 1.
  EXPECT_EQ(BaseLevelOf(small), 1);
}

}  // namespace
}  // namespace render_test
