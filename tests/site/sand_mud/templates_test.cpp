// The group's templates at work in a running mission: the bucket's load with its HideSand relay
// and the truck's pile, a loose lump with its puff, and a mud surface with furrow and spray.
#include "engine/content/content.h"
#include "tests/site/sand_mud/sand_mud_test_util.h"

namespace sand_mud_test {
namespace {

// Builds named content templates into a running mission and drives their scripts by calling the
// trigger handlers directly with tagged colliders, then reads back what the scene shows. LoadWith
// stages the templates and loads the site; each test then finds the objects, wires in references
// such as the fill bar, and lets time run between contacts where a result needs it. The bar and
// the pile keep their state from one pour to the next.
class TemplatesTest : public SandMudTest {
 protected:
  // The mission with the named templates built into its scene as roots.
  void LoadWith(std::initializer_list<const char*> templates) {
    // The hook has to be in place before LoadSite, because the tests look for the templates'
    // objects as soon as the load returns.
    alsoStage = [templates](gw::Scene& scene) {
      for (const char* name : templates) {
        std::vector<gw::ContentError> errors;
        EXPECT_TRUE(gw::BuildTemplate(std::string("site/sand_mud/") + name, scene, errors)) << name;
        for (const gw::ContentError& e : errors) ADD_FAILURE() << e.ToString();
      }
    };
    LoadSite();
  }
};

TEST_F(TemplatesTest, BucketLoadPoursTwiceIntoThePileAndHidesBetween) {
  LoadWith({"bucket_sand", "truck_sand_pile"});
  gw::GameObject* load = gw::GameObject::Find("BucketSandLoad");
  gw::GameObject* pile = gw::GameObject::Find("SandPile");
  ASSERT_TRUE(load && pile);
  gw::GameObject& sandObject = load->transform().Find("Sand")->gameObject();
  gw::Image& bar = NewBar();
  // The level wires the bar and the pile into both SandScripts.
  for (gw::GameObject* holder : {load, &sandObject}) {
    SandScript* s = holder->GetComponent<SandScript>();
    ASSERT_TRUE(s);
    s->filler = &bar;
    s->SandObject = pile;
  }
  SandScript& bucket = *load->GetComponent<SandScript>();
  gw::MeshRenderer& sand = *sandObject.GetComponent<gw::MeshRenderer>();
  gw::GameObject& stream = *bucket.sandParticles;
  EXPECT_FALSE(sand.enabled());
  EXPECT_FALSE(stream.activeSelf());

  // A pour takes two contacts in order: sand shows in the bucket within 2.1 seconds, then the
  // truck body starts the stream, and the bar and pile are checked 3.1 seconds later.
  bucket.OnTriggerEnter(Tagged("sand"));
  Seconds(2.1);
  EXPECT_TRUE(sand.enabled());
  bucket.OnTriggerEnter(Tagged("truckbody"));
  EXPECT_TRUE(stream.activeSelf());
  Seconds(3.1);
  EXPECT_EQ(Fill(bar), 0.5f);
  EXPECT_FALSE(sand.enabled()) << "HideSand reached the bucket sand";
  EXPECT_FALSE(gw::LogContains("HideSand")) << "no error about a missing HideSand";
  EXPECT_NEAR(pile->transform().localScale().y, 3.0f, 1e-5f);
  bucket.OnTriggerEnter(Tagged("sand"));
  Seconds(2.1);
  bucket.OnTriggerEnter(Tagged("truckbody"));
  Seconds(3.1);
  // The second pour takes the bar from 0.5 to 1.0, which ends the mission, and the pile's height
  // from 3 to 4.
  EXPECT_EQ(Fill(bar), 1.0f);
  EXPECT_TRUE(Ended());
  EXPECT_NEAR(pile->transform().localScale().y, 4.0f, 1e-5f);
}

TEST_F(TemplatesTest, LumpAndMudSurfaceWorkAsPlaced) {
  LoadWith({"loose_lump", "mud_surface"});
  BucketScript* lump = gw::FindObjectOfType<BucketScript>();
  MudScript* mud = gw::FindObjectOfType<MudScript>();
  ASSERT_TRUE(lump && mud);
  // Taken before the contact, since the lump destroys its object: the Ref then reads as null,
  // while the raw pointer could no longer be used.
  gw::Ref<gw::GameObject> lumpObject = &lump->gameObject();
  lump->OnTriggerEnter(Tagged("bucket"));
  Frames(1);
  EXPECT_FALSE(lumpObject.get());
  EXPECT_EQ(controller().sandCount, 1);
  int livePuffs = 0;
  for (gw::ParticleSystem* p : gw::FindObjectsOfType<gw::ParticleSystem>())
    livePuffs += p->gameObject().name.starts_with("SandPuff");
  EXPECT_EQ(livePuffs, 1) << "the puff copy is live";

  gw::Image& bar = NewBar();
  mud->filler = &bar;
  gw::GameObject* vehicle = gw::GameObject::Create("Vehicle");
  mud->rb = vehicle->AddComponent<gw::Rigidbody>();
  mud->rb->useGravity = false;
  mud->rb->SetVelocity(gw::Vec3(2, 0, 0));
  gw::BoxCollider& bucket = Tagged("bucket");
  mud->OnTriggerEnter(bucket);
  mud->OnTriggerStay(bucket);
  ASSERT_TRUE(mud->trail.get());
  EXPECT_TRUE(mud->trail->gameObject().activeInHierarchy());
  EXPECT_TRUE(mud->trail->emitting);
  EXPECT_TRUE(mud->particles->isPlaying());
  // One Enter and one Stay with no frame between them add just 0.0005, so the tolerance has to be
  // far smaller than that.
  EXPECT_NEAR(Fill(bar), 0.0005f, 1e-7f);
}

}  // namespace
}  // namespace sand_mud_test
