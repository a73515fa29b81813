// The site's load, parking and hazard templates: each builds on its own and carries the tags,
// bodies and watchers that the levels rely on.
#include "engine/content/content.h"
#include "tests/site/loads/loads_test_util.h"

namespace loads_test {
namespace {

// No mission is loaded here: each template is built in a scratch scene of its own, so one that
// leaned on other pieces of a level would show up.
class LoadsTemplatesTest : public LoadsTest {
 protected:
  // Builds `name` as the only root of a fresh scene and wakes it; its root object.
  gw::GameObject* Place(const std::string& name) {
    std::vector<gw::ContentError> errors;
    // `errors` is filled by reference while Load runs and is read straight afterwards.
    Load("Scratch", [&](gw::Scene& scene) { EXPECT_TRUE(gw::BuildTemplate(name, scene, errors)); });
    for (const auto& e : errors) ADD_FAILURE() << e.ToString();
    const auto& roots = gw::SceneManager::GetActiveScene().roots();
    // Null when the template built nothing, so callers must check before using the root. The
    // pointer is good only until the next Place, which loads a new scene.
    return roots.empty() ? nullptr : roots.front();
  }
};

TEST_F(LoadsTemplatesTest, PiecesCarryTheTagsAndBodiesTheWatchersCompare) {
  struct Case {
    const char* name;
    const char* tag;
    bool body;     // a dynamic rigid body on the root
    bool trigger;  // the root's collider is a trigger volume
  };
  const Case cases[] = {
      {"site/loads/crate", "crate1", true, false},           {"site/loads/crate2", "crate2", true, false},
      {"site/loads/crate3", "crate3", true, false},          {"site/loads/loose_stone", "stones", true, false},
      {"site/loads/finish_volume", "Finish", false, true},   {"site/loads/hurdle_cone", "hurdle", true, false},
      {"site/loads/hurdle_barrier", "hurdle", false, false}, {"site/loads/crate_drop_zone", "Untagged", false, true},
      {"site/loads/parking_bay", "Untagged", false, true},   {"site/loads/load_space", "Untagged", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gw::GameObject* root = Place(c.name);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->tag, c.tag);
    auto* body = root->GetComponent<gw::Rigidbody>();
    // A kinematic body counts as no body, because only a dynamic one can be pushed or dropped by
    // physics.
    EXPECT_EQ(body && !body->isKinematic, c.body);
    auto* collider = root->GetComponent<gw::Collider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_EQ(collider->isTrigger, c.trigger);
    EXPECT_FALSE(root->GetComponentsInChildren<gw::MeshFilter>().empty()) << "modelled, not bare";
  }
}

TEST_F(LoadsTemplatesTest, PedestrianWalksALoopUntilThePlayerHitsIt) {
  gw::GameObject* root = Place("site/loads/pedestrian");
  ASSERT_NE(root, nullptr);
  // The walker is a child of the template's root and moves relative to it, so the test compares
  // local positions.
  gw::Transform* walkerPose = root->transform().Find("Walker");
  ASSERT_NE(walkerPose, nullptr);
  gw::GameObject* walker = &walkerPose->gameObject();
  auto* character = walker->GetComponent<CharacterScript>();
  ASSERT_NE(character, nullptr);
  ASSERT_NE(walker->GetComponent<gw::BoxCollider>(), nullptr);
  const gw::Vec3 start = walker->transform().localPosition();
  // The walk is a loop, so the wait must not come close to a full round, which would bring the
  // pedestrian back near its start.
  Seconds(1.5);
  const gw::Vec3 walked = walker->transform().localPosition();
  EXPECT_GT(glm::length(walked - start), 0.5f) << "the walk loop moves the pedestrian";

  gw::GameObject* player = gw::GameObject::Create("Player");
  player->tag = "Player";
  gw::Collision hit = Hit(*player->AddComponent<gw::BoxCollider>());
  // No frame passes between reading `walked` and this hit, so `walked` is the very pose in which
  // the pedestrian should freeze.
  character->OnCollisionEnter(hit);
  // A pedestrian still walking would move on in this second. The positions are compared exactly
  // because a stopped animator should leave the pose untouched, not merely close.
  Seconds(1);
  EXPECT_EQ(walker->transform().localPosition(), walked) << "frozen in its pose";
  EXPECT_FALSE(walker->GetComponent<gw::BoxCollider>()->enabled());
}

}  // namespace
}  // namespace loads_test
