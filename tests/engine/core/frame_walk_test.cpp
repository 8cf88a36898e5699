// The frame walk: which hooks run, in which order, and what a hook may do to the list it is
// walked from (add, destroy, disable components while the walk is on).
#include <functional>

#include "core_fixture.h"
#include "engine/core/slot_pool.h"

namespace gw::test {

// A frame hook that journals its label, then does what the test asks of it, once.
class FrameAction : public Component {
 public:
  std::string label = "x";
  std::function<void(FrameAction&)> act;
  void onFrame() override {
    journal().push_back(label);
    // Taken out first: the action may destroy this component.
    if (auto run = std::exchange(act, nullptr)) run(*this);
  }
  static void describe(TypeBuilder& t) { t.field("label", &FrameAction::label); }
};
GW_COMPONENT(FrameAction);

namespace {

using Strings = std::vector<std::string>;

class FrameWalk : public CoreTest {
 protected:
  FrameAction* action(const std::string& label, SceneObject* on = nullptr) {
    auto* a = (on ? on : engine.createObject(label))->addComponent<FrameAction>();
    a->label = label;
    return a;
  }
  FrameRecorder* recorder(const std::string& label) {
    auto* r = engine.createObject(label)->addComponent<FrameRecorder>();
    r->label = label;
    return r;
  }
  Strings frameOnly() {
    Strings out;
    for (auto& line : take())
      if (line.find('.') == std::string::npos || line.ends_with(".frame")) out.push_back(line);
    return out;
  }
};

TEST_F(FrameWalk, ClassesRunInTheOrderTheyFirstHookedEachInTheOrderMade) {
  action("a1");
  recorder("r1");
  action("a2");
  recorder("r2");
  frames(1);
  EXPECT_EQ(frameOnly(), (Strings{"a1", "a2", "r1.frame", "r2.frame"}));
  frames(1);
  EXPECT_EQ(frameOnly(), (Strings{"a1", "a2", "r1.frame", "r2.frame"}));
}

TEST_F(FrameWalk, AttachOrderDoesNotMoveTheWalk) {
  // Made in one order, attached in another (as a staged scene can be): the walk keeps the
  // order they were made in.
  std::vector<std::shared_ptr<SceneObject>> staged;
  for (const char* label : {"s1", "s2", "s3"}) {
    auto o = std::make_shared<SceneObject>(engine, label);
    static_cast<FrameAction*>(o->addComponent(typeOf<FrameAction>()))->label = label;
    staged.push_back(std::move(o));
  }
  std::swap(staged[0], staged[2]);
  engine.attach(staged);
  take();
  frames(1);
  EXPECT_EQ(take(), (Strings{"s1", "s2", "s3"}));
}

TEST_F(FrameWalk, ALoadedSceneWalksInFileOrderEveryTime) {
  // The second load's components take the places the first load's gave back.
  for (int load = 0; load < 3; ++load) {
    ASSERT_TRUE(engine.loadNow("FrameOrder"));
    take();
    frames(1);
    EXPECT_EQ(frameOnly(), (Strings{"first.frame", "second.frame", "third.frame"}))
        << "load " << load;
  }
}

TEST_F(FrameWalk, AComponentAddedDuringTheWalkRunsFromTheNextFrameInItsPlace) {
  auto* a = action("a");
  recorder("r");
  a->act = [this](FrameAction& self) { action("late", &self.object()); };
  frames(1);
  EXPECT_EQ(frameOnly(), (Strings{"a", "r.frame"}));
  frames(1);
  // Its class walks before the recorders, so it does too.
  EXPECT_EQ(frameOnly(), (Strings{"a", "late", "r.frame"}));
}

TEST_F(FrameWalk, DestroyingDuringTheWalk) {
  struct Case {
    const char* what;
    std::function<void(FrameAction& self, FrameAction& later, SceneObject& earlier)> act;
    Strings thisFrame;
    Strings nextFrame;
  };
  const std::vector<Case> cases = {
      {"a later object",
       [](FrameAction&, FrameAction& later, SceneObject&) { later.object().destroy(); },
       {"e", "self"},
       {"e", "self"}},
      {"a later component only",
       [](FrameAction&, FrameAction& later, SceneObject&) { later.destroyComponent(); },
       {"e", "self"},
       {"e", "self"}},
      {"its own object",
       [](FrameAction& self, FrameAction&, SceneObject&) { self.object().destroy(); },
       {"e", "self", "later"},
       {"e", "later"}},
      {"an earlier object, that already ran",
       [](FrameAction&, FrameAction&, SceneObject& earlier) { earlier.destroy(); },
       {"e", "self", "later"},
       {"self", "later"}},
      {"a later one, and adds another in its place",
       [](FrameAction& self, FrameAction& later, SceneObject&) {
         later.object().destroy();
         auto* n = self.object().addComponent<FrameAction>();
         n->label = "new";
       },
       {"e", "self"},
       {"e", "self", "new"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine.clear();
    auto* earlier = action("e");
    auto* self = action("self");
    auto* later = action("later");
    frames(1);
    take();
    self->act = [&c, later, earlier](FrameAction& me) { c.act(me, *later, earlier->object()); };
    frames(1);
    EXPECT_EQ(take(), c.thisFrame);
    frames(1);
    EXPECT_EQ(take(), c.nextFrame);
  }
}

TEST_F(FrameWalk, EnablingAndDisablingDuringTheWalkCountForLaterHooksAtOnce) {
  auto* a = action("a");
  auto* b = action("b");
  auto* c = action("c");
  frames(1);
  c->setEnabled(false);  // after its start step: enabling it again needs none
  frames(1);
  take();
  a->act = [b, c](FrameAction&) {
    b->setEnabled(false);
    c->setEnabled(true);
  };
  frames(1);
  EXPECT_EQ(take(), (Strings{"a", "c"}));
  b->setEnabled(true);
  frames(1);
  EXPECT_EQ(take(), (Strings{"a", "b", "c"}));
}

TEST_F(FrameWalk, ASleepingMajoritySpreadOverManyWordsOfTheListStaysAsleep) {
  // 150 hooks fill three words of run bits, the last one in part; most of them sleep.
  std::vector<FrameAction*> all;
  for (int i = 0; i < 150; ++i) all.push_back(action("h" + std::to_string(i)));
  frames(1);
  for (int i = 0; i < 150; ++i)
    if (i % 50 != 0 && i != 63 && i != 64 && i != 149) all[i]->setEnabled(false);
  frames(1);
  take();
  frames(1);
  EXPECT_EQ(take(), (Strings{"h0", "h50", "h63", "h64", "h100", "h149"}));
  // Changes made by a hook count at once for the places still ahead, in its own word or a later
  // one; a place already passed, and a hook added now, wait for the next frame.
  all[0]->act = [&all](FrameAction&) {
    all[120]->setEnabled(true);
    all[50]->setEnabled(false);
    all[63]->setEnabled(false);
  };
  all[64]->act = [this, &all](FrameAction& self) {
    all[10]->setEnabled(true);
    action("late", &self.object());
  };
  frames(1);
  EXPECT_EQ(take(), (Strings{"h0", "h64", "h100", "h120", "h149"}));
  frames(1);
  EXPECT_EQ(take(), (Strings{"h0", "h10", "h64", "h100", "h120", "h149", "late"}));
  // All awake, the words are walked place by place: the same rules hold.
  for (auto* h : all) h->setEnabled(true);
  all[1]->act = [&all](FrameAction&) {
    all[0]->setEnabled(false);
    all[5]->setEnabled(false);
    all[70]->setEnabled(false);
  };
  frames(1);
  Strings awake;
  for (int i = 0; i < 150; ++i)
    if (i != 5 && i != 70) awake.push_back("h" + std::to_string(i));
  awake.push_back("late");
  EXPECT_EQ(take(), awake);
}

TEST(SlotPool, SlotsDoNotOverlapAndEmptyChunksFillFromTheFront) {
  detail::SlotPool pool;
  constexpr std::size_t kSize = 40;
  std::vector<unsigned char*> slots;
  std::vector<uint64_t> places;
  for (int i = 0; i < 3000; ++i) {  // several chunks
    slots.push_back(static_cast<unsigned char*>(pool.allocate(kSize, 8)));
    places.push_back(pool.lastPlace());
    std::fill(slots.back(), slots.back() + kSize, static_cast<unsigned char>(i));
  }
  for (int i = 0; i < 3000; ++i)
    ASSERT_EQ(slots[static_cast<size_t>(i)][kSize - 1], static_cast<unsigned char>(i)) << i;
  EXPECT_TRUE(std::is_sorted(places.begin(), places.end()));
  EXPECT_EQ(pool.slotsInUse(), 3000u);
  const std::size_t chunks = pool.chunkCount();

  // Give back every other one: the next take refills those gaps before any new chunk.
  for (size_t i = 0; i < slots.size(); i += 2) pool.deallocate(slots[i]);
  for (size_t i = 0; i < slots.size(); i += 2)
    slots[i] = static_cast<unsigned char*>(pool.allocate(kSize, 8));
  EXPECT_EQ(pool.chunkCount(), chunks);

  // Give back all: a new run of takes gets the same places, in order, as the first did.
  for (auto* p : slots) pool.deallocate(p);
  EXPECT_EQ(pool.slotsInUse(), 0u);
  for (int i = 0; i < 3000; ++i) {
    pool.allocate(kSize, 8);
    ASSERT_EQ(pool.lastPlace(), places[static_cast<size_t>(i)]) << i;
  }
  EXPECT_EQ(pool.chunkCount(), chunks);
  EXPECT_FALSE(pool.serves(kSize + 8, 8)) << "one size per pool";
}

}  // namespace
}  // namespace gw::test
