// The loader's table of ids: ids are found again after it grows, a second insert is refused,
// and an alias may name another object.
#include "engine/core/id_map.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

namespace gw {
namespace {

TEST(IdMap, FindsEveryIdAfterGrowingAndRefusesASecondInsert) {
  IdMap ids;
  std::deque<std::string> texts;  // the map keeps views: the texts stay put
  // Stand-ins for objects: the map only keeps and compares the pointers.
  std::deque<int> objects(5000);
  auto object = [&](std::size_t i) { return reinterpret_cast<SceneObject*>(&objects[i]); };
  for (std::size_t i = 0; i < objects.size(); ++i)
    ASSERT_TRUE(ids.insert(texts.emplace_back("level" + std::to_string(i) + "/Cone"), object(i)));
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const IdMap::Entry* e = ids.find("level" + std::to_string(i) + "/Cone");
    ASSERT_NE(e, nullptr) << i;
    EXPECT_EQ(e->object, object(i));
    EXPECT_EQ(e->id.data(), texts[i].data());
  }
  EXPECT_EQ(ids.find("level5000/Cone"), nullptr);
  EXPECT_EQ(ids.find(""), nullptr);

  EXPECT_FALSE(ids.insert("level7/Cone", object(8)));
  EXPECT_EQ(ids.find("level7/Cone")->object, object(7));
  ids.assign("level7/Cone", object(8));
  EXPECT_EQ(ids.find("level7/Cone")->object, object(8));
  ids.assign("alias", object(9));
  EXPECT_EQ(ids.find("alias")->object, object(9));
}

TEST(IdMap, AnEmptyMapFindsNothing) {
  IdMap ids;
  EXPECT_EQ(ids.find("a"), nullptr);
  ids.reserve(100);
  EXPECT_EQ(ids.find("a"), nullptr);
}

}  // namespace
}  // namespace gw
