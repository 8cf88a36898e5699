/*
 * Covers the Material value on its own, then as part of a MeshRenderer loaded from a scene, and
 * last the errors for bad scene fields. Colours and texture offsets are looked up by property
 * name; _Color stands for the plain color member and _MainTex for the offset calls that take no
 * name. The renderer case relies on material() returning a reference, so that writes through it
 * reach what firstMaterial() reads.
 */
#include "engine/media/material.h"

#include "engine/media/mesh_renderer.h"
#include "media_fixture.h"

namespace gw::test {
namespace {

TEST(MaterialValue, ColourPropertiesAndOffsetsRoundTrip) {
  Material m;
  m.color = {1, 0, 0, 1};
  EXPECT_EQ(m.getColor("_Color"), (Color{1, 0, 0, 1}));
  m.setColor("_Color", {0, 1, 0, 1});
  EXPECT_EQ(m.color, (Color{0, 1, 0, 1})) << "_Color is the main colour";
  EXPECT_FALSE(m.hasColor("_TintColor"));
  m.setColor("_TintColor", {1, 1, 1, 0.25f});
  m.setColor("_TintColor", {1, 1, 1, 0.5f});
  EXPECT_EQ(m.getColor("_TintColor"), (Color{1, 1, 1, 0.5f}));
  // Setting _TintColor twice replaces its entry, and _Color is held in the color member instead of
  // this list, so three setColor calls leave one entry.
  EXPECT_EQ(m.colors().size(), 1u);
  EXPECT_EQ(m.color, (Color{0, 1, 0, 1}));

  EXPECT_EQ(m.textureOffset(), (Vec2{0, 0}));
  m.setTextureOffset({0, 0.75f});
  EXPECT_EQ(m.textureOffset("_MainTex"), (Vec2{0, 0.75f}));
  m.setTextureOffset("_DetailTex", {0.5f, 0});
  EXPECT_EQ(m.textureOffset("_MainTex"), (Vec2{0, 0.75f}));
  EXPECT_EQ(m.textureOffset("_DetailTex"), (Vec2{0.5f, 0}));
}

TEST_F(MediaTest, RendererMaterialsLoadFromTheScene) {
  load("Media");
  MeshRenderer& r = at<MeshRenderer>("Truck");
  EXPECT_EQ(r.shape, MeshShape::Cylinder);
  EXPECT_EQ(r.size, (Vec3{1, 2, 1}));
  ASSERT_EQ(r.materials.size(), 2u);
  Material& body = r.material();
  EXPECT_EQ(body.name, "TruckTex01");
  EXPECT_EQ(body.texture, "tread");
  EXPECT_EQ(body.getColor(), (Color{1, 0.8f, 0, 1}));
  // 128 / 255 is about 0.502, so an alpha rounded to 0.5 would miss the 1e-6 tolerance.
  EXPECT_NEAR(body.getColor("_TintColor").a, 128 / 255.0f, 1e-6);
  EXPECT_EQ(body.textureOffset(), (Vec2{0.25f, 0}));
  EXPECT_EQ(r.materials[1].texture, "none");

  // A scrolling track writes through material() and the renderer sees it.
  r.material().setTextureOffset({0.25f, 0.1f});
  EXPECT_EQ(r.firstMaterial()->textureOffset(), (Vec2{0.25f, 0.1f}));

  Material paint;
  paint.name = "Paint";
  // Slot 3 lies past the two loaded materials, so the list grows to four, with slot 2 filled in
  // between.
  r.setMaterial(3, paint);
  ASSERT_EQ(r.materials.size(), 4u);
  EXPECT_EQ(r.materials[3].name, "Paint");
  r.setMaterials({paint});
  EXPECT_EQ(r.materials.size(), 1u);
}

TEST_F(MediaTest, BadMediaFieldsAreLoadErrors) {
  struct Case {
    const char* scene;
    const char* mentions;
  };
  // BadTexture has two rows because its one message must contain both texts; the scene is loaded
  // again for the second.
  const Case cases[] = {{"BadTexture", "marble"},
                        {"BadTexture", "gravel, asphalt"},
                        {"BadTiling", "tiling: must be above 0 repeats per metre, got [2,0]"},
                        {"BadShape", "cone"},
                        {"BadDefaultClip", "defaultClip"},
                        {"BadCamera", "farClip"},
                        {"BadBevel", "bevel 0.3"},
                        {"BadProfile", "profile[2]: the outline crosses"},
                        {"BadLathe", "profile[1]: the radius must not be negative"},
                        {"BadSegments", "segments must be 0"},
                        {"BadInner", "inner 1.5"},
                        {"BadRock", "roughness 1.5"},
                        {"BadRockSize", "size must be above 0"},
                        {"BadPile", "seed must not be negative"},
                        {"BadLattice", "size must be above 0 on every axis"},
                        {"BadRepeat", "repeat must be 0 or 1 (one copy) or up to 128"},
                        {"BadLight", "torch"},
                        {"BadLamp", "spotAngle"}};
  for (const Case& k : cases) {
    std::string err = loadError(k.scene);
    // The message has to lead a scene author to the spot: the file, then the object, then the
    // detail that was refused.
    EXPECT_NE(err.find(std::string(k.scene) + ".json"), std::string::npos) << err;
    EXPECT_NE(err.find("'thing'"), std::string::npos) << err;
    EXPECT_NE(err.find(k.mentions), std::string::npos) << err;
  }
}

}  // namespace
}  // namespace gw::test
