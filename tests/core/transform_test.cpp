// Euler conventions, world and local poses, and re-parenting with or without keeping the pose.
#include <gtest/gtest.h>

#include "tests/core/probe.h"

using namespace gw;
using namespace gw::test;

namespace {

// Gets the angle from the relative rotation that takes a to b. glm::angle returns radians, so the
// result is converted to degrees to match the tolerances of the tests. Normalising first keeps
// rounding in the product out of the angle.
float AngleBetween(Quat a, Quat b) { return glm::degrees(glm::angle(glm::normalize(glm::inverse(a) * b))); }

// Each triple goes to a quaternion and back, then is judged twice: axis by axis against the table,
// and as a rotation against the input. The table pins which of several equal triples is chosen,
// while the second check proves that the choice still means the same turn.
TEST(Euler, RoundTripsTableIncludingGimbal) {
  struct Case {
    Vec3 in, out;
  };
  // Read-back angles lie in [0, 360), so -10 comes back as 350. At a pitch of 90 or -90, yaw and
  // roll turn about the same line and cannot be told apart; the table expects the whole turn in
  // yaw and a roll of 0.
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}},
      {{10, 20, 30}, {10, 20, 30}},
      {{-10, 0, 0}, {350, 0, 0}},
      {{0, -90, 0}, {0, 270, 0}},
      {{45, 180, 0}, {45, 180, 0}},
      {{0, 0, 359.5f}, {0, 0, 359.5f}},
      {{89, 45, 10}, {89, 45, 10}},
      {{-89, 300, 200}, {271, 300, 200}},
      {{90, 30, 0}, {90, 30, 0}},
      {{-90, 30, 0}, {270, 30, 0}},
      {{0, 720 + 15, -15}, {0, 15, 345}},
      {{120, 0, 0}, {60, 180, 180}},  // pitch beyond 90 reads back in [-90, 90]
  };
  for (const Case& c : cases) {
    const Vec3 got = EulerFromQuat(QuatFromEuler(c.in));
    for (int i = 0; i < 3; ++i) {
      float d = std::abs(got[i] - c.out[i]);
      // Angles are compared around the circle: 359.98 against 0 differs by 359.98 at first, and
      // 360 - 359.98 leaves the true 0.02.
      d = std::min(d, 360 - d);
      EXPECT_LT(d, 0.05f) << "in (" << c.in.x << ", " << c.in.y << ", " << c.in.z << ") axis " << i << " got "
                          << got[i];
    }
    EXPECT_LT(AngleBetween(QuatFromEuler(got), QuatFromEuler(c.in)), 0.05f);
  }
}

TEST(Euler, OrderIsYawOfPitchOfRoll) {
  // R = Ry * Rx * Rz: pitching down 90 then yawing 90 points the nose along +X.
  const Vec3 nose = QuatFromEuler({90, 90, 0}) * Vec3(0, 0, 1);
  // Pitch acts first and takes the nose from +Z to -Y, which the yaw about Y then leaves alone.
  // With yaw first the nose would go to +X and the pitch about X would leave it there, so this
  // result tells the two orders apart.
  EXPECT_NEAR(nose.x, 0, 1e-5);
  EXPECT_NEAR(nose.y, -1, 1e-5);
  // Yaw alone fixes the sign convention: a positive quarter turn takes +Z to +X.
  const Vec3 yawed = QuatFromEuler({0, 90, 0}) * Vec3(0, 0, 1);
  EXPECT_NEAR(yawed.x, 1, 1e-5);
}

TEST(Euler, WrapDegreesTable) {
  // The last input guards the upper bound: adding 360 to -1e-7 rounds to exactly 360 in a float,
  // which is outside the range, so the result has to be 0.
  const std::pair<float, float> cases[] = {{0, 0}, {360, 0}, {-1, 359}, {725, 5}, {-360, 0}, {-1e-7f, 0}};
  for (auto [in, out] : cases) {
    const float w = WrapDegrees(in);
    EXPECT_GE(w, 0.0f);
    EXPECT_LT(w, 360.0f);
    EXPECT_NEAR(w, out, 1e-4) << in;
  }
}

using TransformTest = CoreTest;

TEST_F(TransformTest, ChildFollowsParentPose) {
  auto* parent = GameObject::Create("parent");
  auto* child = GameObject::Create("child", &parent->transform());
  // The child is placed before its parent moves, so its world pose must follow later changes above
  // it. The local (0, 0, 2) is doubled to (0, 0, 4), turned by the yaw to (4, 0, 0), then moved by
  // 1 to x = 5.
  child->transform().SetLocalPosition({0, 0, 2});
  parent->transform().SetPosition({1, 0, 0});
  parent->transform().SetEulerAngles({0, 90, 0});
  parent->transform().SetLocalScale(Vec3(2));
  const Vec3 p = child->transform().position();
  EXPECT_NEAR(p.x, 1 + 4, 1e-5);
  EXPECT_NEAR(p.z, 0, 1e-5);
  EXPECT_NEAR(child->transform().eulerAngles().y, 90, 1e-3);
}

TEST_F(TransformTest, SetParentKeepsOrKeepsNotTheWorldPose) {
  auto* a = GameObject::Create("a");
  a->transform().SetPosition({10, 0, 0});
  a->transform().SetEulerAngles({0, 45, 0});
  for (bool keep : {true, false}) {
    // A fresh object for each pass, so the second starts from a root pose and not from the result
    // of the first.
    auto* b = GameObject::Create("b");
    b->transform().SetPosition({1, 2, 3});
    b->transform().SetParent(&a->transform(), keep);
    if (keep) {
      const Vec3 p = b->transform().position();
      EXPECT_NEAR(glm::distance(p, Vec3(1, 2, 3)), 0, 1e-5);
      // The parent is turned by 45 degrees, so keeping the world rotation at identity requires a
      // local rotation that cancels it.
      EXPECT_NEAR(AngleBetween(b->transform().rotation(), Quat(1, 0, 0, 0)), 0, 1e-3);
    } else {
      EXPECT_EQ(b->transform().localPosition(), Vec3(1, 2, 3));
      // With the local pose kept, (1, 2, 3) is turned by 45 degrees and moved by 10, ending near
      // (12.8, 2, 1.4) in the world.
      EXPECT_GT(glm::distance(b->transform().position(), Vec3(1, 2, 3)), 1);
    }
  }
}

// Every change of the world pose raises the version, through ancestors and re-parenting too;
// reads, writes of the same value and changes elsewhere leave it.
TEST_F(TransformTest, PoseVersionRisesOnEveryPoseChange) {
  auto* g = GameObject::Create("g");
  auto* p = GameObject::Create("p", &g->transform());
  auto* c = GameObject::Create("c", &p->transform());
  auto* other = GameObject::Create("other");
  Transform& t = c->transform();
  struct Case {
    const char* what;
    bool rises;
    std::function<void()> act;
  };
  // The cases share one hierarchy and depend on their order: the repeated position needs the write
  // before it, and the old parent can only be unrelated once the object has been made a root.
  const Case cases[] = {
      {"own position", true, [&] { t.SetLocalPosition(Vec3(1, 0, 0)); }},
      {"same position again", false, [&] { t.SetLocalPosition(Vec3(1, 0, 0)); }},
      {"own rotation", true, [&] { t.SetLocalEulerAngles(Vec3(0, 30, 0)); }},
      {"own scale", true, [&] { t.SetLocalScale(Vec3(2)); }},
      {"world position", true, [&] { t.SetPosition(Vec3(4, 4, 4)); }},
      {"parent moves", true, [&] { p->transform().SetLocalPosition(Vec3(0, 1, 0)); }},
      {"grandparent turns", true, [&] { g->transform().Rotate(Vec3(0, 10, 0)); }},
      {"grandparent scales", true, [&] { g->transform().SetLocalScale(Vec3(3)); }},
      {"reading the pose", false, [&] { (void)t.position(), (void)t.rotation(), (void)t.localToWorldMatrix(); }},
      {"an unrelated object moves", false, [&] { other->transform().SetPosition(Vec3(9, 0, 0)); }},
      {"a sibling of the parent moves", false,
       [&] { GameObject::Create("s", &g->transform())->transform().SetLocalPosition(Vec3(1, 1, 1)); }},
      {"re-parented keeping the world pose", true, [&] { t.SetParent(&other->transform()); }},
      {"re-parented keeping the local pose", true, [&] { t.SetParent(&p->transform(), false); }},
      {"made a root", true, [&] { t.SetParent(nullptr); }},
      {"the old parent moves", false, [&] { p->transform().SetLocalPosition(Vec3(0, 5, 0)); }},
      {"its parent is re-parented", true,
       [&] {
         t.SetParent(&p->transform());
         (void)t.position();
         // Taken after the object is back under p and has been read, so the inner check measures
         // only the re-parenting of p. The outer check would pass on the first SetParent alone.
         const uint64_t v = t.poseVersion();
         p->transform().SetParent(&other->transform());
         EXPECT_GT(t.poseVersion(), v);
       }},
  };
  for (const Case& k : cases) {
    (void)t.position();  // a clean world matrix, as after a frame's reads
    const uint64_t before = t.poseVersion();
    k.act();
    if (k.rises)
      EXPECT_GT(t.poseVersion(), before) << k.what;
    else
      EXPECT_EQ(t.poseVersion(), before) << k.what;
  }
}

// Re-parenting keeps the world pose under translated, turned, scaled and mirrored parents, and
// back at the root.
TEST_F(TransformTest, SetParentKeepsTheWorldPoseUnderAnyParent) {
  struct Case {
    const char* what;
    Vec3 position, euler, scale;
    Vec3 childEuler;
  };
  // The uneven scale comes without turns, because an uneven scale above a turned child shears it,
  // and no position, rotation and scale can express a shear.
  const Case cases[] = {
      {"moved and turned", {3, 1, -2}, {10, 40, 0}, Vec3(1), {0, 20, 5}},
      {"scaled evenly and turned", {0, 2, 0}, {0, 90, 0}, Vec3(2.5f), {30, 0, 0}},
      {"scaled unevenly", {1, 0, 0}, {0, 0, 0}, {2, 1, 0.5f}, {0, 0, 0}},
      {"mirrored", {0, 0, 5}, {0, 0, 0}, {-1, 1, 1}, {0, 0, 0}},
  };
  for (const Case& k : cases) {
    // Repeats the fixture's reset so that each case builds its hierarchy from a fresh app.
    SetUp();
    auto* grand = GameObject::Create("grand");
    grand->transform().SetLocalScale(Vec3(1.5f));
    auto* parent = GameObject::Create("parent", &grand->transform());
    // This is a world position under a grandparent scaled by 1.5, so x = 3 is stored as a local 2.
    parent->transform().SetPosition(k.position);
    parent->transform().SetEulerAngles(k.euler);
    parent->transform().SetLocalScale(k.scale);
    auto* child = GameObject::Create("child");
    Transform& t = child->transform();
    t.SetPosition({1, 2, 3});
    t.SetEulerAngles(k.childEuler);
    t.SetLocalScale({1, 2, 1});
    // A copy taken while the child is still a root; both moves below are compared with it.
    const Mat4 world = t.localToWorldMatrix();
    // The second move starts from the local pose that the first one computed, so an error in
    // either direction shows. The cast gives both list elements one type, which the braced list
    // needs.
    for (Transform* to : {&parent->transform(), static_cast<Transform*>(nullptr)}) {
      t.SetParent(to);
      EXPECT_EQ(t.parent(), to) << k.what;
      const Mat4 now = t.localToWorldMatrix();
      // Comparing all four columns covers the translation as well as the turned and scaled axes.
      for (int col = 0; col < 4; ++col)
        EXPECT_LT(glm::distance(now[col], world[col]), 1e-4f)
            << k.what << (to ? " under the parent" : " at the root") << ", column " << col;
    }
  }
}

TEST_F(TransformTest, SetParentToNullMakesTheLastRootOfItsScene) {
  auto* a = GameObject::Create("a");
  auto* b = GameObject::Create("b");
  auto* c = GameObject::Create("c", &a->transform());
  auto* d = GameObject::Create("d", &a->transform());
  // Moving the parent gives c a world position of (0, 0, 4) with a zero local one, so the check
  // after detaching can tell whether the world pose was kept.
  a->transform().SetPosition({0, 0, 4});
  EXPECT_EQ(d->transform().GetSiblingIndex(), 1);
  c->transform().SetParent(nullptr);
  EXPECT_EQ(c->transform().parent(), nullptr);
  EXPECT_EQ(c->transform().position(), Vec3(0, 0, 4));
  EXPECT_EQ(d->transform().GetSiblingIndex(), 0);
  // Among roots the sibling index counts the scene's root list: a is 0, b is 1, and c is appended
  // as 2 instead of returning beside its former parent.
  EXPECT_EQ(c->transform().GetSiblingIndex(), 2);
  EXPECT_EQ(SceneManager::GetActiveScene().roots(), (std::vector<GameObject*>{a, b, c}));
  c->transform().SetParent(&b->transform());
  d->transform().SetParent(&b->transform());
  EXPECT_EQ(b->transform().GetChild(0), &c->transform());
  EXPECT_EQ(b->transform().GetChild(1), &d->transform());
  EXPECT_EQ(a->transform().childCount(), 0u);
  EXPECT_EQ(SceneManager::GetActiveScene().roots(), (std::vector<GameObject*>{a, b}));
}

TEST_F(TransformTest, SetParentRefusesADescendant) {
  auto* a = GameObject::Create("a");
  auto* b = GameObject::Create("b", &a->transform());
  // The refusal is logged, so echoing is off just for this call; the message is still kept for
  // LogContains.
  SetLogEcho(false);
  a->transform().SetParent(&b->transform());
  SetLogEcho(true);
  // Accepting the call would close a loop of a under b under a. Both links must stay as they were.
  EXPECT_EQ(a->transform().parent(), nullptr);
  EXPECT_EQ(b->transform().parent(), &a->transform());
  EXPECT_TRUE(LogContains("own descendant"));
}

// Moving between the persistent set and the active scene carries ownership, so the object
// survives a load exactly when its new root does.
TEST_F(TransformTest, SetParentAcrossScenesMovesOwnership) {
  // The builder adds no objects and reports success, so what is alive after the load was carried
  // over and not rebuilt.
  SceneManager::SetSceneBuilder([](const std::string&, Scene&) { return true; });
  Probe* keep = Make("keep");
  DontDestroyOnLoad(&keep->gameObject());
  Probe* scene = Make("scene");
  Probe* joins = Make("joins");
  Probe* leaves = Make("leaves", &keep->transform());
  Scene* persistent = keep->gameObject().scene();
  ASSERT_NE(persistent, &SceneManager::GetActiveScene());
  EXPECT_EQ(leaves->gameObject().scene(), persistent);

  joins->transform().SetParent(&keep->transform());
  leaves->transform().SetParent(&scene->transform());
  EXPECT_EQ(joins->gameObject().scene(), persistent);
  EXPECT_EQ(leaves->gameObject().scene(), &SceneManager::GetActiveScene());
  Probe* loose = Make("loose", &keep->transform());
  loose->transform().SetParent(nullptr);  // a root of the persistent set
  EXPECT_EQ(loose->gameObject().scene(), persistent);
  EXPECT_EQ(persistent->roots(), (std::vector<GameObject*>{&keep->gameObject(), &loose->gameObject()}));

  // Refs are taken before the load because the raw pointer to a destroyed probe must not be used
  // afterwards; a Ref tests false once its target is gone.
  Ref<Probe> joinsRef = joins, leavesRef = leaves, looseRef = loose;
  ASSERT_TRUE(SceneManager::LoadSceneNow("Next"));
  EXPECT_TRUE(joinsRef);
  EXPECT_TRUE(looseRef);
  EXPECT_FALSE(leavesRef);
  // The count is exactly one, so a second OnDestroy for the same probe would fail too.
  EXPECT_EQ(Count("leaves.OnDestroy"), 1);
  EXPECT_EQ(Count("joins.OnDestroy"), 0);
}

TEST_F(TransformTest, FindFollowsPathsOfNames) {
  auto* canvas = GameObject::Create("Canvas");
  auto* top = GameObject::Create("Top", &canvas->transform());
  auto* cash = GameObject::Create("Cash", &top->transform());
  auto* other = GameObject::Create("Top");  // a root of the same name, without the path
  GameObject::Create("Panel", &other->transform());
  auto* panel = GameObject::Create("Panel", &top->transform());
  // Transform::Find matches the path from its own children downwards, while GameObject::Find below
  // can start a path at any object unless a leading slash ties it to a root.
  EXPECT_EQ(canvas->transform().Find("Top/Cash"), &cash->transform());
  EXPECT_EQ(canvas->transform().Find("Top"), &top->transform());
  EXPECT_EQ(canvas->transform().Find("Cash"), nullptr);  // children only, not grandchildren
  EXPECT_EQ(canvas->transform().Find("Top/Nothing"), nullptr);
  EXPECT_EQ(GameObject::Find("Top/Cash"), cash);  // the first "Top" has it
  EXPECT_EQ(GameObject::Find("Canvas/Top/Panel"), panel);
  EXPECT_EQ(GameObject::Find("/Top/Cash"), nullptr);  // the root "Top" has no "Cash"
  EXPECT_EQ(GameObject::Find("/Canvas/Top/Cash"), cash);
  // Only the middle object is switched off, yet Cash below it disappears from GameObject::Find as
  // well: activity in the hierarchy counts, not the object's own flag.
  top->SetActive(false);
  EXPECT_EQ(GameObject::Find("Canvas/Top/Cash"), nullptr);
  EXPECT_EQ(GameObject::Find("Cash"), nullptr);
  EXPECT_EQ(canvas->transform().Find("Top/Cash"), &cash->transform());  // Transform::Find sees inactive ones
  EXPECT_EQ(cash->Path(), "Canvas/Top/Cash");
}

TEST_F(TransformTest, LookAtPointsForward) {
  auto* a = GameObject::Create("a");
  // The target lies directly behind the default +Z forward, so this asks for a half turn. Since
  // forward has unit length, z near -1 also leaves x and y near 0.
  a->transform().LookAt({0, 0, -5});
  const Vec3 f = a->transform().forward();
  EXPECT_NEAR(f.z, -1, 1e-5);
}

}  // namespace
