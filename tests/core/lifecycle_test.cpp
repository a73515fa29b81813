// Lifecycle order of components: load, activation, instantiation, disabling and destruction,
// hooks that act on their own objects, and the frame's order of hooks, delayed calls and routines.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "tests/core/probe.h"

using namespace gw;
using namespace gw::test;
using ::testing::ElementsAre;

namespace {

using Core = CoreTest;

// A fixed step is 0.02 s. The first frame reaches only 0.0167 s, the second 0.0333 s, so one
// FixedUpdate appears, and it comes before that frame's Update.
TEST_F(Core, FirstFrameStartsThenTicksInFrameOrder) {
  Make("a");
  Frame();  // 1/60 s: no fixed step owed yet
  Frame();  // 2/60 s: one fixed step
  EXPECT_THAT(events, ElementsAre("a.Start", "a.Update", "a.LateUpdate", "a.FixedUpdate", "a.Update", "a.LateUpdate"));
}

// Each row runs an action and compares the whole event list, so an extra hook fails as surely as a
// missing or misplaced one. Lists for an object that Make created active hold no Awake or OnEnable
// for it; one created inactive shows them when it is activated.
TEST_F(Core, LifecycleTable) {
  struct Case {
    const char* what;
    std::function<void()> act;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"added to an active object wakes at once",
       [] {
         // The component is added directly and wakes inside AddComponent, before anyone could
         // label it, so its events carry the default label "p".
         auto* go = GameObject::Create("x");
         go->AddComponent<Probe>();
       },
       {"p.Awake", "p.OnEnable"}},
      {"inactive object wakes when activated, inside SetActive",
       [] {
         auto* p = Make("x", nullptr, false);
         events.push_back("activate");
         p->gameObject().SetActive(true);
       },
       {"activate", "x.Awake", "x.OnEnable"}},
      {"disabled component: Awake yes, OnEnable no, until enabled",
       [] {
         auto* p = Make("x", nullptr, false);
         p->SetEnabled(false);
         p->gameObject().SetActive(true);
         events.push_back("enable");
         p->SetEnabled(true);
       },
       {"x.Awake", "enable", "x.OnEnable"}},
      {"enabling a component on an inactive object waits for the object",
       [] {
         auto* p = Make("x", nullptr, false);
         p->SetEnabled(false);
         p->SetEnabled(true);
         events.push_back("activate");
         p->gameObject().SetActive(true);
       },
       {"activate", "x.Awake", "x.OnEnable"}},
      {"deactivating the parent disables the child",
       [] {
         auto* parent = Make("parent");
         Make("child", &parent->transform());
         parent->gameObject().SetActive(false);
       },
       {"parent.OnDisable", "child.OnDisable"}},
      {"destroy waits for the end of the frame",
       [] {
         auto* p = Make("x");
         // This frame uses up Start and leaves the next one owing a fixed step. The expected list
         // therefore shows a full set of ticks after "marked": a started object keeps ticking
         // until the end of the frame in which it was destroyed.
         Frame();
         events.clear();
         Destroy(&p->gameObject());
         events.push_back("marked");
         Frame();
       },
       {"marked", "x.FixedUpdate", "x.Update", "x.LateUpdate", "x.OnDisable", "x.OnDestroy"}},
      {"a destroyed inactive object never woke, so no OnDestroy",
       [] {
         auto* p = Make("x", nullptr, false);
         Destroy(&p->gameObject());
         Frame();
       },
       {}},
      {"a component destroyed before its object ever woke gets no hooks",
       [] {
         auto* p = Make("x", nullptr, false);
         // The object is fetched while p is still valid. After the first Frame the component is
         // gone, and only the object may be used to try the activation.
         GameObject& go = p->gameObject();
         Destroy(p);
         Frame();
         go.SetActive(true);
         Frame();
       },
       {}},
      {"a disabled component that woke gets OnDestroy without OnDisable",
       [] {
         auto* p = Make("x");
         p->SetEnabled(false);
         events.clear();
         Destroy(&p->gameObject());
         Frame();
       },
       {"x.OnDestroy"}},
      {"disabling a component marked for destruction stops its ticks at once",
       [] {
         auto* p = Make("x");
         Frame();
         events.clear();
         Destroy(p);
         // Disabling gives OnDisable at once, and the end of the frame then adds only OnDestroy,
         // since the component is already disabled. No tick may come between the two.
         p->SetEnabled(false);
         Frame();
       },
       {"x.OnDisable", "x.OnDestroy"}},
      {"component then its object destroyed in one frame: each hook once",
       [] {
         auto* p = Make("x");
         // No frame has run yet, so the component has not started. Once marked for destruction it
         // does not start either, which is why the list has no Start or Update, unlike the row
         // where a frame ran first.
         Destroy(p);
         Destroy(&p->gameObject());
         Frame();
       },
       {"x.OnDisable", "x.OnDestroy"}},
      {"object then its component destroyed in one frame: each hook once",
       [] {
         auto* p = Make("x");
         Destroy(&p->gameObject());
         Destroy(p);
         Frame();
       },
       {"x.OnDisable", "x.OnDestroy"}},
      {"Start once although disabled and enabled again before the first frame",
       [] {
         // The toggles give two pairs of OnDisable and OnEnable, but the pending Start must not be
         // queued twice. It runs once, in the first frame that finds the component enabled.
         auto* p = Make("x");
         p->SetEnabled(false);
         p->SetEnabled(true);
         p->gameObject().SetActive(false);
         p->gameObject().SetActive(true);
         Frame();
       },
       {"x.OnDisable", "x.OnEnable", "x.OnDisable", "x.OnEnable", "x.Start", "x.Update", "x.LateUpdate"}},
      {"Start waits while the component stays disabled",
       [] {
         // The first frame passes with the component disabled, so Start is still owed when it is
         // enabled. The second frame owes a fixed step as well, and Start has to come before it.
         auto* p = Make("x");
         p->SetEnabled(false);
         Frame();
         events.push_back("enable");
         p->SetEnabled(true);
         Frame();
       },
       {"x.OnDisable", "enable", "x.OnEnable", "x.Start", "x.FixedUpdate", "x.Update", "x.LateUpdate"}},
  };
  for (const auto& c : cases) {
    // Every row begins with a fresh setup by hand, because the fixture runs it only once per test
    // and the rows would otherwise share objects, events and clock.
    SetUp();
    c.act();
    EXPECT_EQ(events, c.expected) << c.what;
  }
}

// Hooks that switch off, destroy or add to their own object or a sibling while it wakes or runs.
TEST_F(Core, HooksActingOnTheirOwnObjectTable) {
  struct Case {
    const char* what;
    Hook hook;                          // a's hook that acts
    std::function<void(Probe&)> act;    // what it does (b is a's peer)
    std::vector<std::string> expected;  // after activating the object, then one frame
  };
  const std::vector<Case> cases = {
      {"deactivating its own object in Awake ends the wake there",
       Hook::Awake,
       [](Probe& a) { a.gameObject().SetActive(false); },
       {"a.Awake"}},
      {"deactivating its own object in OnEnable disables what was enabled",
       Hook::OnEnable,
       [](Probe& a) { a.gameObject().SetActive(false); },
       {"a.Awake", "a.OnEnable", "a.OnDisable"}},
      {"destroying a sibling in Awake: the sibling never wakes",
       Hook::Awake,
       [](Probe& a) { Destroy(a.peer.get()); },
       {"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}},
      {"disabling a sibling in Awake: it wakes without OnEnable",
       Hook::Awake,
       [](Probe& a) { a.peer->SetEnabled(false); },
       {"a.Awake", "a.OnEnable", "b.Awake", "a.Start", "a.Update", "a.LateUpdate"}},
      {"adding a component in Awake wakes it at once",
       Hook::Awake,
       [](Probe& a) {
         // Taking the hook off first keeps it from running a second time. The new component wakes
         // inside AddComponent as "p" and gets the label "c" only afterwards, so its later events
         // read "c". It was enabled before a and b, and therefore starts and ticks ahead of them.
         a.When(Hook::Awake, nullptr);
         a.gameObject().AddComponent<Probe>()->label = "c";
       },
       {"a.Awake", "p.Awake", "p.OnEnable", "a.OnEnable", "b.Awake", "b.OnEnable", "c.Start", "a.Start", "b.Start",
        "c.Update", "a.Update", "b.Update", "c.LateUpdate", "a.LateUpdate", "b.LateUpdate"}},
      {"destroying its own object in Awake: no Start, no ticks, then the end hooks",
       Hook::Awake,
       [](Probe& a) { Destroy(&a.gameObject()); },
       {"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.OnDisable", "b.OnDisable", "a.OnDestroy", "b.OnDestroy"}},
      {"destroying its own object in Start: the sibling does not start",
       Hook::Start,
       [](Probe& a) { Destroy(&a.gameObject()); },
       {"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "a.Update", "a.LateUpdate", "a.OnDisable",
        "b.OnDisable", "a.OnDestroy", "b.OnDestroy"}},
      {"deactivating its own object in Start: the sibling does not start",
       Hook::Start,
       [](Probe& a) { a.gameObject().SetActive(false); },
       {"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "a.OnDisable", "b.OnDisable"}},
      {"switching its own object off and on in Update keeps one tick per hook",
       Hook::Update,
       [](Probe& a) {
         // a has already had its Update when it is switched back on and must not get another in
         // this frame, while b has not and must still get one. Each of them then has a single
         // LateUpdate.
         a.gameObject().SetActive(false);
         a.gameObject().SetActive(true);
       },
       {"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.Start", "a.Update", "a.OnDisable",
        "b.OnDisable", "a.OnEnable", "b.OnEnable", "b.Update", "a.LateUpdate", "b.LateUpdate"}},
      {"destroying its own component in OnDisable: OnDestroy once, later",
       Hook::OnDisable,
       [](Probe& a) { Destroy(&a); },
       {"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate",
        "b.LateUpdate", "a.OnDisable", "b.OnDisable", "a.OnDestroy"}},
  };
  for (const auto& c : cases) {
    SetUp();
    GameObject* go = GameObject::Create("x");
    // The object is inactive while it is being put together. Otherwise each probe would wake as
    // soon as it was added, before it had its label, its peer or the hook under test.
    go->SetActive(false);
    auto* a = go->AddComponent<Probe>();
    auto* b = go->AddComponent<Probe>();
    a->label = "a";
    b->label = "b";
    a->peer = b;
    a->When(c.hook, c.act);
    go->SetActive(true);
    // An OnDisable hook needs an object that is already running, so this case gets one normal
    // frame and is then switched off. The frame that follows carries out the destruction asked for
    // in the hook: a alone gets OnDestroy, since the object and b live on.
    if (c.hook == Hook::OnDisable) {
      Frame();
      go->SetActive(false);
    }
    Frame();
    EXPECT_EQ(events, c.expected) << c.what;
  }
}

// Activation is nested, not queued: both of hidden's hooks finish before the inner SetActive
// returns. That is why "activated" comes after them and before a's own OnEnable.
TEST_F(Core, ObjectActivatedInsideAwakeWakesInThatCall) {
  Probe* hidden = Make("hidden", nullptr, false);
  Probe* a = Make("a", nullptr, false);
  a->When(Hook::Awake, [&](Probe&) {
    hidden->gameObject().SetActive(true);
    events.push_back("activated");
  });
  a->gameObject().SetActive(true);
  EXPECT_THAT(events, ElementsAre("a.Awake", "hidden.Awake", "hidden.OnEnable", "activated", "a.OnEnable"));
}

TEST_F(Core, SiblingSwitchedOffAndOnInUpdateStillTicksOncePerHook) {
  // Both orders matter. A target later in the frame must still get its tick after being switched
  // off and on, and a target that already ticked must not get a second one.
  for (bool earlier : {true, false}) {
    SetUp();
    Probe* first = Make("first");
    Probe* second = Make("second");
    Probe* actor = earlier ? first : second;
    Probe* target = earlier ? second : first;
    // Start is done with here, so the zero count of Start below shows that enabling again does not
    // repeat it.
    Frame();
    actor->When(Hook::Update, [&](Probe&) {
      target->gameObject().SetActive(false);
      target->gameObject().SetActive(true);
    });
    events.clear();
    Frames(3);
    EXPECT_EQ(Count(target->label + ".Update"), 3) << target->label;
    EXPECT_EQ(Count(target->label + ".LateUpdate"), 3) << target->label;
    // The hook stays in place, so the target is switched once in each of the three frames: three
    // OnEnable events, and still one Update per frame.
    EXPECT_EQ(Count(target->label + ".OnEnable"), 3) << target->label;
    EXPECT_EQ(Count(target->label + ".Start"), 0) << target->label;
    EXPECT_EQ(Count(actor->label + ".Update"), 3) << actor->label;
  }
}

TEST_F(Core, DestroyInsideEndHooksFinishesInTheSameFrame) {
  Probe* a = Make("a");
  Probe* b = Make("b");
  Probe* c = Make("c", &b->transform());
  Frame();
  // b is marked only while a is being ended, yet it has to be gone by the end of the same frame.
  // The request must join the work in progress and not wait for the next frame.
  a->When(Hook::OnDestroy, [&](Probe&) { Destroy(&b->gameObject()); });
  // c is already ending along with its parent when it asks for its own destruction, so the request
  // must not bring a second OnDestroy.
  c->When(Hook::OnDisable, [](Probe& self) { Destroy(&self); });
  Destroy(&a->gameObject());
  Ref<GameObject> bRef = &b->gameObject();
  events.clear();
  Frame();
  EXPECT_FALSE(bRef);
  EXPECT_THAT(EventsOf({"OnDisable", "OnDestroy"}),
              ElementsAre("a.OnDisable", "a.OnDestroy", "b.OnDisable", "c.OnDisable", "b.OnDestroy", "c.OnDestroy"));
  EXPECT_EQ(SceneManager::GetActiveScene().objectCount(), 0u);
}

TEST_F(Core, RefReadsEmptyOnceItsSlotIsReused) {
  // One handle of each kind is taken, for the object, a component and the transform, because each
  // has to notice the end of its target by itself.
  Probe* p = Make("x");
  Ref<GameObject> object = &p->gameObject();
  Ref<Probe> component = p;
  Ref<Transform> transform = &p->transform();
  Destroy(&p->gameObject());
  Frame();
  // New objects take the freed slots again; the old handles still read empty.
  std::vector<Probe*> fresh;
  for (int i = 0; i < 8; ++i) fresh.push_back(Make("y"));
  EXPECT_FALSE(object);
  EXPECT_FALSE(component);
  EXPECT_FALSE(transform);
  EXPECT_EQ(component.get(), nullptr);
  EXPECT_TRUE(Ref<Probe>(fresh.back()));
}

// Names of the transforms in `list`, in order.
std::vector<std::string> Names(const std::vector<Transform*>& list) {
  std::vector<std::string> out;
  for (const Transform* t : list) out.push_back(t->gameObject().name);
  return out;
}

// A frame's destructions are freed together: the survivors keep their order among siblings and
// roots, each ended object gets its hooks once, and parents and children may go in any order.
TEST_F(Core, DestroyBatchTable) {
  struct Case {
    const char* what;
    std::vector<std::string> destroyed;  // of roots a..e, where c has children c1..c3
    std::vector<std::string> roots;
    std::vector<std::string> childrenOfC;
    size_t objects;
  };
  // There are eight objects at the start: five roots and three children of c. Destroying a, c and
  // e also takes c1 to c3 and leaves 2; destroying c1 and c3 leaves 6; destroying c and c2 in
  // either order leaves 4, as c1 and c3 go with c.
  const std::vector<Case> cases = {
      {"every other root", {"a", "c", "e"}, {"b", "d"}, {}, 2},
      {"children in the middle and at the end", {"c1", "c3"}, {"a", "b", "c", "d", "e"}, {"c2"}, 6},
      {"a child before its parent", {"c2", "c"}, {"a", "b", "d", "e"}, {}, 4},
      {"a parent before its child", {"c", "c2"}, {"a", "b", "d", "e"}, {}, 4},
      {"everything, last first", {"e", "d", "c3", "c2", "c1", "c", "b", "a"}, {}, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    std::map<std::string, Probe*> made;
    for (const char* name : {"a", "b", "c", "d", "e"}) made[name] = Make(name);
    for (const char* name : {"c1", "c2", "c3"}) made[name] = Make(name, &made["c"]->transform());
    // The raw pointers in made dangle for whatever the frame frees. These handles are taken first,
    // and after the frame only they tell what is still alive.
    std::map<std::string, Ref<Probe>> refs(made.begin(), made.end());
    for (const std::string& name : c.destroyed) Destroy(&made[name]->gameObject());
    Frame();
    std::vector<std::string> roots;
    for (const GameObject* root : SceneManager::GetActiveScene().roots()) roots.push_back(root->name);
    EXPECT_EQ(roots, c.roots);
    // In the rows that destroy c there is no transform left to ask, so the children are checked
    // only while it lives.
    if (refs["c"]) {
      EXPECT_EQ(Names(refs["c"]->transform().children()), c.childrenOfC);
    }
    EXPECT_EQ(SceneManager::GetActiveScene().objectCount(), c.objects);
    for (const auto& [name, ref] : refs) {
      // An object counts as gone if it is in neither expected list. That includes children that
      // were not named in the row but went with c. Each gone object must show exactly one
      // OnDestroy, each survivor none.
      const bool gone = std::find(roots.begin(), roots.end(), name) == roots.end() &&
                        std::find(c.childrenOfC.begin(), c.childrenOfC.end(), name) == c.childrenOfC.end();
      EXPECT_EQ(Count(name + ".OnDestroy"), gone ? 1 : 0) << name;
      EXPECT_EQ(bool(ref), !gone) << name;
    }
  }
}

// The hooks of a batch may change the tree under objects ended earlier in it: what hangs under
// an ended object once every hook has run goes with it, what was moved out stays.
TEST_F(Core, EndHooksChangingTheTreeTable) {
  struct Case {
    const char* what;
    // Runs in a's OnDestroy; b (with child b1) ended before a in the same batch; s survives.
    // Returns the object it made, if any, labelled "n".
    std::function<Probe*(Probe& b1, Probe& s)> act;
    std::vector<std::string> roots;
    std::vector<std::string> childrenOfS;
    std::vector<std::string> alive;  // of b1, s and n, in name order
  };
  const std::vector<Case> cases = {
      {"a child made under an ended object goes too",
       [](Probe& b1, Probe&) { return Make("n", &b1.transform()); },
       {"s"},
       {},
       {"s"}},
      {"a child moved out to a survivor stays",
       [](Probe& b1, Probe& s) {
         b1.transform().SetParent(&s.transform());
         return nullptr;
       },
       {"s"},
       {"b1"},
       {"b1", "s"}},
      {"a root made meanwhile stays", [](Probe&, Probe&) { return Make("n"); }, {"s", "n"}, {}, {"n", "s"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    Probe* a = Make("a");
    Probe* b = Make("b");
    Probe* b1 = Make("b1", &b->transform());
    Probe* s = Make("s");
    Frame();
    std::map<std::string, Ref<Probe>> refs = {{"b1", b1}, {"s", s}};
    // The object made by the hook, if there is one, is kept as a handle under "n". A null result
    // gives an empty handle, which is left out of the alive list.
    a->When(Hook::OnDestroy, [&](Probe&) { refs["n"] = c.act(*b1, *s); });
    // b is marked before a, so b and b1 have had their end hooks when a's OnDestroy changes the
    // tree around them.
    Destroy(&b->gameObject());
    Destroy(&a->gameObject());
    Frame();
    std::vector<std::string> roots, alive;
    for (const GameObject* root : SceneManager::GetActiveScene().roots()) roots.push_back(root->name);
    EXPECT_EQ(roots, c.roots);
    EXPECT_EQ(refs["s"] ? Names(refs["s"]->transform().children()) : std::vector<std::string>{}, c.childrenOfS);
    // The map iterates in key order, which is why the expected lists are sorted by name and not by
    // creation.
    for (const auto& [name, ref] : refs)
      if (ref) alive.push_back(name);
    EXPECT_EQ(alive, c.alive);
    // Each labelled probe sits on an object of its own, so the object count must equal the number
    // of live handles. A leftover object such as a or b would raise it.
    EXPECT_EQ(SceneManager::GetActiveScene().objectCount(), c.alive.size());
  }
}

// A persistent object's end hook that loads a scene at once frees the old scene inside the
// batch; the batch then frees what is left of it, nothing twice, and the new scene stands.
TEST_F(Core, EndHookLoadingASceneAtOnce) {
  // The builder ignores the name it is given and stages a single object, so anything else found in
  // the scene later must have come from the old one.
  SceneManager::SetSceneBuilder([](const std::string&, Scene& scene) {
    SceneManager::CreateStaged(scene, "fresh", nullptr);
    return true;
  });
  Probe* a = Make("a");
  // a is persistent and so does not belong to the scene being replaced. Its end hook can load the
  // next scene without a being freed by that load while its hook is still running.
  DontDestroyOnLoad(&a->gameObject());
  Probe* b = Make("b");
  Make("b1", &b->transform());
  Frame();
  a->When(Hook::OnDestroy, [](Probe&) { SceneManager::LoadSceneNow("Next"); });
  Ref<GameObject> aRef = &a->gameObject();
  // b goes first, so it is already ended but still waiting to be freed when a's hook replaces the
  // scene. The load and the batch both have a claim on it, which is the double free this order is
  // meant to provoke.
  Destroy(&b->gameObject());
  Destroy(&a->gameObject());
  Frame();
  EXPECT_FALSE(aRef);
  const Scene& scene = SceneManager::GetActiveScene();
  EXPECT_EQ(scene.name, "Next");
  ASSERT_EQ(scene.roots().size(), 1u);
  EXPECT_EQ(scene.roots()[0]->name, "fresh");
  EXPECT_EQ(scene.objectCount(), 1u);
}

// ---------------------------------------------------------------------------------------------
// Instantiate

struct Waypoint {
  std::string name;
  Ref<GameObject> at;
  // The reference sits in a plain struct inside a vector. Listing it here puts it within reach of
  // the field walk, as a component does for its own fields.
  void Describe(Fields& f) {
    f("name", name);
    f("at", at);
  }
};

// Holds a reference in each of the forms tested for copying: to an object, a component and a
// transform, in a list, in a struct within a list, and as the target or argument of a wired call.
// The plain number shows that ordinary values come along as well. A field added here has to be
// listed in Describe too.
class Holder : public Component {
  GW_COMPONENT(Holder)
 public:
  Ref<GameObject> inner, outer;
  Ref<Probe> sibling;
  Ref<Transform> innerTransform;
  std::vector<Ref<GameObject>> list;
  std::vector<Waypoint> route;
  std::vector<WiredCall> onClick;
  int count = 0;
  void Describe(Fields& f) override {
    f("inner", inner);
    f("outer", outer);
    f("sibling", sibling);
    f("innerTransform", innerTransform);
    f("list", list);
    f("route", route);
    f("onClick", onClick);
    f("count", count);
  }
};

// The rule under test: a reference to something inside the copied tree must point to its
// counterpart in the copy, and a reference to anything outside must stay as it is.
TEST_F(Core, InstantiateRemapsReferencesInsideTheCopy) {
  GameObject* outside = GameObject::Create("outside");
  GameObject* root = GameObject::Create("root");
  GameObject* child = GameObject::Create("child", &root->transform());
  auto* h = root->AddComponent<Holder>();
  auto* probe = child->AddComponent<Probe>();
  // One reference points up to the root of the copied tree and one to the component itself, so
  // remapping must work whatever the order in which the parts are copied.
  probe->other = root;
  probe->peer = probe;
  h->inner = child;
  h->outer = outside;
  h->sibling = probe;
  h->innerTransform = &child->transform();
  h->list = {child, outside};
  h->route = {{"a", child}, {"b", outside}};
  // The second call has its target outside the tree and its argument inside, so the two must be
  // remapped independently of each other.
  h->onClick = {{child, "Probe.Ping", {}}, {outside, "Probe.Ping", Ref<GameObject>(child)}};
  h->count = 7;

  GameObject* copy = Instantiate(*root);
  auto* hc = copy->GetComponent<Holder>();
  ASSERT_NE(hc, nullptr);
  GameObject* childCopy = &copy->transform().GetChild(0)->gameObject();
  auto* probeCopy = childCopy->GetComponent<Probe>();
  ASSERT_NE(probeCopy, nullptr);
  EXPECT_EQ(hc->inner.get(), childCopy);
  EXPECT_EQ(hc->outer.get(), outside);
  EXPECT_EQ(hc->sibling.get(), probeCopy);
  EXPECT_EQ(hc->innerTransform.get(), &childCopy->transform());
  EXPECT_EQ(probeCopy->other.get(), copy);
  EXPECT_EQ(probeCopy->peer.get(), probeCopy);
  ASSERT_EQ(hc->list.size(), 2u);
  EXPECT_EQ(hc->list[0].get(), childCopy);
  EXPECT_EQ(hc->list[1].get(), outside);
  ASSERT_EQ(hc->route.size(), 2u);
  EXPECT_EQ(hc->route[0].name, "a");
  EXPECT_EQ(hc->route[0].at.get(), childCopy);
  EXPECT_EQ(hc->route[1].at.get(), outside);
  ASSERT_EQ(hc->onClick.size(), 2u);
  EXPECT_EQ(hc->onClick[0].target.get(), childCopy);
  EXPECT_EQ(hc->onClick[1].target.get(), outside);
  EXPECT_EQ(std::get<Ref<GameObject>>(hc->onClick[1].arg).get(), childCopy);
  EXPECT_EQ(hc->count, 7);
  // The original is untouched.
  EXPECT_EQ(h->inner.get(), child);
  EXPECT_EQ(h->onClick[0].target.get(), child);
}

// The copy takes over the inactive state and so triggers no hook at all. On activation the
// components wake one after the other: the first gets both hooks, the disabled one only Awake,
// because its switched-off state was copied too.
TEST_F(Core, InstantiateOfAnInactiveOriginalStaysAsleepUntilActivated) {
  Probe* p = Make("orig", nullptr, false);
  Probe* off = p->gameObject().AddComponent<Probe>();
  off->label = "off";
  off->SetEnabled(false);
  GameObject* copy = Instantiate(p->gameObject());
  EXPECT_FALSE(copy->activeSelf());
  EXPECT_TRUE(events.empty());
  copy->SetActive(true);
  EXPECT_THAT(events, ElementsAre("orig.Awake", "orig.OnEnable", "off.Awake"));
  EXPECT_FALSE(copy->GetComponents<Probe>()[1]->enabled());
}

TEST_F(Core, InstantiateOfAChildMakesARootCopyWhereTheOriginalIs) {
  GameObject* parent = GameObject::Create("parent");
  // The parent is moved, turned and scaled by 2, so the child's local pose differs from its world
  // pose in each respect. Its local offset of 1, for example, is a distance of 2 in the world. A
  // copy that kept the local values as a root would fail all three checks.
  parent->transform().SetPosition({10, 0, 0});
  parent->transform().SetEulerAngles({0, 90, 0});
  parent->transform().SetLocalScale(Vec3(2));
  GameObject* child = GameObject::Create("child", &parent->transform());
  child->transform().SetLocalPosition({0, 0, 1});
  GameObject* sibling = GameObject::Create("sibling", &parent->transform());

  GameObject* copy = Instantiate(*child);
  EXPECT_EQ(copy->transform().parent(), nullptr);
  EXPECT_EQ(copy->transform().GetSiblingIndex(), 1);  // after "parent" among the roots
  EXPECT_LT(glm::distance(copy->transform().position(), child->transform().position()), 1e-5f);
  EXPECT_LT(glm::distance(copy->transform().lossyScale(), Vec3(2)), 1e-5f);
  EXPECT_NEAR(copy->transform().eulerAngles().y, 90, 1e-3);

  // With a parent the local pose is kept under it, after its other children.
  GameObject* under = Instantiate(*child, &sibling->transform());
  EXPECT_EQ(under->transform().parent(), &sibling->transform());
  EXPECT_EQ(under->transform().localPosition(), Vec3(0, 0, 1));
  // The copy hangs under sibling, so parent still has just its two direct children.
  EXPECT_EQ(parent->transform().childCount(), 2u);
}

TEST_F(Core, InstantiateUnderItselfCopiesTheOriginalOnly) {
  GameObject* root = GameObject::Create("root");
  GameObject::Create("leaf", &root->transform());
  // The new copy becomes a child of the very tree being copied. If the children were read after it
  // was attached, it would contain itself; the checks ask for one leaf without children instead.
  GameObject* copy = Instantiate(*root, &root->transform());
  EXPECT_EQ(copy->transform().parent(), &root->transform());
  // The two children are the original leaf and the copy.
  EXPECT_EQ(root->transform().childCount(), 2u);
  ASSERT_EQ(copy->transform().childCount(), 1u);
  EXPECT_EQ(copy->transform().GetChild(0)->gameObject().name, "leaf");
  EXPECT_EQ(copy->transform().GetChild(0)->childCount(), 0u);
}

TEST_F(Core, InstantiateInUpdateWakesTheCopyAtOnceAndStartsItNextFrame) {
  Probe* p = Make("orig");
  Frame();
  GameObject* copy = nullptr;
  p->When(Hook::Update, [&](Probe& self) {
    // The hook removes itself first, so exactly one copy is made.
    self.When(Hook::Update, nullptr);
    copy = Instantiate(self.gameObject());
    events.push_back("copied");
  });
  events.clear();
  Frame();
  ASSERT_NE(copy, nullptr);
  // The copy wakes inside Instantiate, before "copied", but takes no part in the rest of this
  // frame: there is one LateUpdate, the original's.
  EXPECT_THAT(events, ElementsAre("orig.FixedUpdate", "orig.Update", "orig.Awake", "orig.OnEnable", "copied",
                                  "orig.LateUpdate"));
  events.clear();
  Frame();
  // The copy has the original's label, so the doubled entries are one tick from each. Start comes
  // before the fixed step that this third frame owes: 0.05 s holds two steps of 0.02 s, and one
  // was taken in the frame before.
  EXPECT_THAT(events, ElementsAre("orig.Start", "orig.FixedUpdate", "orig.FixedUpdate", "orig.Update", "orig.Update",
                                  "orig.LateUpdate", "orig.LateUpdate"));
}

class PoseAtAwake : public Component {
  GW_COMPONENT(PoseAtAwake)
 public:
  // Static, so that copies write to the same list as their originals. It outlives a test and has
  // to be cleared by whoever reads it.
  static inline std::vector<Vec3> seen;
  void Awake() override { seen.push_back(transform().position()); }
};

TEST_F(Core, InstantiateAtAPoseWakesTheCopyOnlyOncePlaced) {
  GameObject* original = GameObject::Create("orig");
  original->transform().SetPosition({9, 9, 9});
  original->AddComponent<PoseAtAwake>();
  GameObject::Create("child", &original->transform())->AddComponent<PoseAtAwake>();
  GameObject* parent = GameObject::Create("parent");
  parent->transform().SetPosition({5, 0, 0});
  // The originals woke when their components were added and recorded (9, 9, 9). Only the copy's
  // entries may remain.
  PoseAtAwake::seen.clear();
  // The pose is meant in world space although a parent is given. Taken as local, it would put the
  // copy at (6, 2, 3) under a parent at (5, 0, 0). The child has no offset of its own, so both
  // probes should see (1, 2, 3).
  GameObject* copy = Instantiate(*original, {1, 2, 3}, QuatFromEuler({0, 90, 0}), &parent->transform());
  ASSERT_EQ(PoseAtAwake::seen.size(), 2u);
  EXPECT_LT(glm::distance(PoseAtAwake::seen[0], Vec3(1, 2, 3)), 1e-5f);
  EXPECT_LT(glm::distance(PoseAtAwake::seen[1], Vec3(1, 2, 3)), 1e-5f);
  EXPECT_EQ(copy->transform().parent(), &parent->transform());
  EXPECT_LT(glm::distance(copy->transform().position(), Vec3(1, 2, 3)), 1e-5f);
  EXPECT_NEAR(copy->transform().eulerAngles().y, 90, 1e-3);
}

// ---------------------------------------------------------------------------------------------
// Delayed calls and routines

TEST_F(Core, InvokeOfZeroSecondsRunsNextFrame) {
  Probe* p = Make("x");
  Frame();
  // The call is asked for during a frame. Even with no delay it must not run in that same frame,
  // only in the one after.
  p->When(Hook::Update, [](Probe& self) {
    self.When(Hook::Update, nullptr);
    self.Invoke("Ping", 0);
  });
  events.clear();
  Frame();
  EXPECT_EQ(Count("x.Ping"), 0);
  Frame();
  EXPECT_EQ(Count("x.Ping"), 1);
}

TEST_F(Core, InvokeFromAnInvokedCallWaitsForALaterFrame) {
  Probe* p = Make("x");
  int pings = 0;
  p->When(Hook::Ping, [&](Probe& self) {
    EXPECT_FALSE(self.IsInvoking("Ping"));  // the running call is no longer pending
    // The first and second call each ask for another, the third does not. One call per frame shows
    // that a zero delay repeated from inside the call cannot keep a single frame busy without end.
    if (++pings < 3) self.Invoke("Ping", 0);
  });
  p->Invoke("Ping", 0);
  for (int i = 1; i <= 3; ++i) {
    Frame();
    EXPECT_EQ(pings, i);
  }
  Frame();
  EXPECT_EQ(pings, 3);
  EXPECT_FALSE(p->IsInvoking("Ping"));
}

// Three calls fall due together at 0.1 s and run in the order they were asked for: a's Ping, a's
// Pong, b's Ping. The first one cancels the other two, which must be respected although they are
// already due.
TEST_F(Core, CancelInsideACallStopsCallsDueTheSameFrame) {
  Probe* a = Make("a");
  Probe* b = Make("b");
  a->When(Hook::Ping, [&](Probe& self) {
    self.When(Hook::Ping, nullptr);
    EXPECT_TRUE(self.IsInvoking("Pong"));
    self.CancelInvoke("Pong");
    b->CancelInvoke();
  });
  a->Invoke("Ping", 0.1f);
  a->Invoke("Pong", 0.1f);
  b->Invoke("Ping", 0.1f);
  // Cancelling by name drops only that name, so this later Ping survives. It is due at 1 s, on the
  // last of the 60 frames, and brings the count to 2.
  a->Invoke("Ping", 1);
  Frames(60);
  EXPECT_EQ(Count("a.Ping"), 2);
  EXPECT_EQ(Count("a.Pong"), 0);
  EXPECT_EQ(Count("b.Ping"), 0);
}

TEST_F(Core, DueCallsRunInOrderOfDueTimeThenOfAsking) {
  Probe* p = Make("x");
  p->Invoke("Pong", 0.5f);
  Frames(29);
  // After 29 frames the clock is at about 0.483 s, so this is due at about 0.493 s and the older
  // Pong at 0.5 s. Frame 30 reaches both and must run the earlier one first.
  p->Invoke("Ping", 0.01f);  // asked later, due earlier within the same frame
  Frame();
  // Both are due at the same moment, so the order of asking decides: Pong, then Ping.
  p->Invoke("Pong", 0.1f);
  p->Invoke("Ping", 0.1f);
  Frames(6);
  EXPECT_THAT(EventsOf({"Ping", "Pong"}), ElementsAre("x.Ping", "x.Pong", "x.Pong", "x.Ping"));
}

// Six seconds at 60 frames a second is frame 360 exactly. Error building up in a sum of 1/60 steps
// could push either wait a frame early or late, so the frame numbers are compared for equality.
TEST_F(Core, WaitsOfSixSecondsEndOnFrame360) {
  Probe* p = Make("x");
  int64_t invoked = 0, waited = 0;
  p->When(Hook::Ping, [&](Probe&) { invoked = Time::frameCount; });
  p->Invoke("Ping", 6);
  // The result is passed as a parameter and not captured. The lambda object ends with this
  // statement, and captures would end with it, while parameters live in the coroutine's own frame
  // for as long as it waits.
  p->StartCoroutine([](int64_t& out) -> Routine {
    co_await WaitForSeconds(6);
    out = Time::frameCount;
  }(waited));
  Frames(400);
  EXPECT_EQ(invoked, 360);
  EXPECT_EQ(waited, 360);
}

TEST_F(Core, TimeScaleZeroFreezesScaledClocksButUpdateRuns) {
  auto* p = Make("x");
  Frame();
  Time::timeScale = 0;
  p->Invoke("Ping", 0.1f);
  p->StartCoroutine([]() -> Routine {
    co_await WaitForSeconds(0.1f);
    events.push_back("waited");
  }());
  events.clear();
  // Half a second of real frames passes while scaled time stands still, so neither the call nor
  // the wait of 0.1 s comes any nearer, and no fixed step is owed.
  Frames(30);
  EXPECT_EQ(Time::deltaTime, 0.0f);
  EXPECT_EQ(Count("x.Update"), 30);
  EXPECT_EQ(Count("x.FixedUpdate"), 0);
  EXPECT_EQ(Count("x.Ping"), 0);
  EXPECT_EQ(Count("waited"), 0);
  Time::timeScale = 1;
  // Five frames give 0.083 s of scaled time, still short of 0.1 s.
  Frames(5);
  EXPECT_EQ(Count("x.Ping"), 0);
  Frame();  // 6/60 s of scaled time: both are due now
  EXPECT_EQ(Count("x.Ping"), 1);
  EXPECT_EQ(Count("waited"), 1);
}

// The list is held by reference, so it must outlive the routine, also when the routine is stopped
// early.
Routine Blink(std::vector<std::string>& out) {
  out.push_back("begin");
  co_await WaitForSeconds(1);
  out.push_back("after 1 s");
  co_await NextFrame();
  out.push_back("next frame");
}

TEST_F(Core, RoutineWaitsOnScaledTimeAndEndsWithItsObject) {
  std::vector<std::string> out;
  auto* p = Make("x");
  p->StartCoroutine(Blink(out));
  // StartCoroutine runs the body up to its first wait before it returns, so "begin" is there
  // without any frame.
  EXPECT_THAT(out, ElementsAre("begin"));
  Frames(59);
  EXPECT_THAT(out, ElementsAre("begin"));
  Frame();
  EXPECT_THAT(out, ElementsAre("begin", "after 1 s"));
  Frame();
  EXPECT_THAT(out, ElementsAre("begin", "after 1 s", "next frame"));

  out.clear();
  p->StartCoroutine(Blink(out));
  // The routine has already run its first part and is waiting. Its object ends in the next frame,
  // and two seconds of frames must not wake it.
  Destroy(&p->gameObject());
  Frames(120);
  EXPECT_THAT(out, ElementsAre("begin"));
}

// Has no end of its own: it runs until its owner stops it, is switched off or is destroyed. The
// recorded numbers show on which frames it was resumed.
Routine Ticker(std::vector<int64_t>& frames) {
  for (;;) {
    frames.push_back(Time::frameCount);
    co_await NextFrame();
  }
}

TEST_F(Core, NextFrameResumesOnTheFollowingFrameWhereverItStarted) {
  std::vector<int64_t> frames;
  Probe* p = Make("x");
  p->StartCoroutine(Ticker(frames));  // outside a frame: runs at once, then on frame 1
  Frames(2);
  EXPECT_THAT(frames, ElementsAre(0, 1, 2));
  Probe* q = Make("y");
  std::vector<int64_t> fromUpdate;
  // The frame count is 2 here, so the hook starts the routine in the Update of frame 3. It records
  // 3 at once, and must not be resumed again before frame 4.
  q->When(Hook::Update, [&](Probe& self) {
    self.When(Hook::Update, nullptr);
    self.StartCoroutine(Ticker(fromUpdate));
  });
  Frames(2);
  EXPECT_THAT(fromUpdate, ElementsAre(3, 4));
}

TEST_F(Core, RoutineOfADeactivatedObjectStopsForGood) {
  std::vector<int64_t> frames;
  Probe* p = Make("x");
  p->StartCoroutine(Ticker(frames));
  Frame();
  // Frame 1 was the last one recorded. Switching the object on again must not revive the routine,
  // so the list stays at 0 and 1 through three more frames.
  p->gameObject().SetActive(false);
  Frame();
  p->gameObject().SetActive(true);
  Frames(3);
  EXPECT_THAT(frames, ElementsAre(0, 1));
}

// Records its own end, so a test sees the routine's frame freed.
struct EndMark {
  std::vector<std::string>* out;
  const char* what;
  // Runs when the coroutine's frame is destroyed, whether the body finished or was stopped at a
  // wait. The list must outlive the routine, and a copy of the mark would record the end twice.
  ~EndMark() { out->push_back(what); }
};

Routine Nested(Component& owner, std::vector<std::string>& out, bool stopInInner) {
  EndMark mark{&out, "outer freed"};
  out.push_back("outer");
  owner.StartCoroutine([](Component& owner, std::vector<std::string>& out, bool stop) -> Routine {
    EndMark inner{&out, "inner freed"};
    out.push_back("inner");
    // Stopping from inside does not cut off the running code. The inner routine goes on to its
    // next wait and is freed there; the outer one, also in the middle of running, gets as far as
    // "outer goes on" and is freed at its own wait.
    if (stop) owner.StopAllCoroutines();
    co_await NextFrame();
    out.push_back("inner resumed");
  }(owner, out, stopInInner));
  out.push_back("outer goes on");
  co_await NextFrame();
  out.push_back("outer resumed");
  // On the next frame the outer routine resumes first, having been started first. The inner one is
  // suspended at that moment, so it is freed at once and does not reach "inner resumed". The outer
  // one follows at its next wait, before "outer after stop".
  if (!stopInInner) owner.StopAllCoroutines();
  co_await NextFrame();
  out.push_back("outer after stop");
}

TEST_F(Core, RoutinesStartedFromRoutinesAndStoppedFromInside) {
  for (bool stopInInner : {false, true}) {
    SetUp();
    std::vector<std::string> out;
    Probe* p = Make("x");
    p->StartCoroutine(Nested(*p, out, stopInInner));
    Frames(3);
    if (stopInInner)
      EXPECT_THAT(out, ElementsAre("outer", "inner", "inner freed", "outer goes on", "outer freed"));
    else
      EXPECT_THAT(out, ElementsAre("outer", "inner", "outer goes on", "outer resumed", "inner freed", "outer freed"));
  }
}

TEST_F(Core, RoutineStartedFromAnInvokedCallAndAStoppedOneIsFreed) {
  std::vector<std::string> out;
  Probe* p = Make("x");
  // The routine begins inside a delayed call, which is a different point of the frame from Update
  // or a direct start, and must still run its first part at once.
  p->When(Hook::Ping, [&](Probe& self) {
    self.StartCoroutine([](std::vector<std::string>& out) -> Routine {
      EndMark mark{&out, "freed"};
      out.push_back("ran");
      co_await WaitForSeconds(10);
      out.push_back("woke");
    }(out));
  });
  p->Invoke("Ping", 0);
  Frame();
  EXPECT_THAT(out, ElementsAre("ran"));
  // The routine is suspended, so stopping frees it before this call returns, without waiting for a
  // frame.
  p->StopAllCoroutines();
  EXPECT_THAT(out, ElementsAre("ran", "freed"));
  // 700 frames are more than 11 s, past the 10 s wait, so a wake-up left behind would show as
  // "woke".
  Frames(700);
  EXPECT_THAT(out, ElementsAre("ran", "freed"));
}

// Routines are kept per owner: stopping one component's leaves the others' running, also after
// other routines ended, and a component in a freed one's slot inherits none of them.
TEST_F(Core, RoutinesStopPerOwner) {
  std::vector<int64_t> a, b, c, fresh;
  Probe* pa = Make("a");
  Probe* pb = Make("b");
  Probe* pc = Make("c");
  pa->StartCoroutine(Ticker(a));
  pb->StartCoroutine(Ticker(b));
  pb->StartCoroutine([]() -> Routine { co_await NextFrame(); }());  // ends: the list is compacted
  pc->StartCoroutine(Ticker(c));
  Frames(2);
  // b recorded its start at 0 and frames 1 and 2. The next two frames must reach only a and c,
  // although b's routines stood between theirs.
  pb->StopAllCoroutines();
  Frames(2);
  EXPECT_THAT(a, ElementsAre(0, 1, 2, 3, 4));
  EXPECT_THAT(b, ElementsAre(0, 1, 2));
  EXPECT_THAT(c, ElementsAre(0, 1, 2, 3, 4));
  Destroy(&pa->gameObject());
  Frame();
  Probe* reuse = Make("fresh");  // likely in a's freed slot
  reuse->StartCoroutine(Ticker(fresh));
  // The routine records frame 5 when it starts and is stopped before any other frame. Only the new
  // owner's routine may stop, so c goes on to 7.
  reuse->StopAllCoroutines();
  Frames(2);
  EXPECT_THAT(fresh, ElementsAre(5));
  EXPECT_THAT(c, ElementsAre(0, 1, 2, 3, 4, 5, 6, 7));
}

// ---------------------------------------------------------------------------------------------
// Time

TEST_F(Core, FixedStepsFollowScaledTime) {
  Probe* p = Make("x");
  float deltaInFixed = -1;
  // Inside a fixed step deltaTime must read as the fixed step length. The check after the frames
  // shows that it holds the frame's own length again.
  p->When(Hook::FixedUpdate, [&](Probe&) { deltaInFixed = Time::deltaTime; });
  Frames(60);
  // One second in steps of 0.02 s is 50 steps. With 540 more frames the total is 10 s and 500
  // steps, which would expose any slow drift.
  EXPECT_EQ(Count("x.FixedUpdate"), 50);
  EXPECT_EQ(deltaInFixed, Time::fixedDeltaTime);
  EXPECT_FLOAT_EQ(Time::deltaTime, 1.0f / 60);
  Frames(540);
  EXPECT_EQ(Count("x.FixedUpdate"), 500);

  events.clear();
  Time::timeScale = 0.5f;
  Frames(60);
  // At half speed, 60 frames are 0.5 s of scaled time and so 25 steps, while the unscaled delta
  // stays at 1/60.
  EXPECT_EQ(Count("x.FixedUpdate"), 25);
  EXPECT_FLOAT_EQ(Time::deltaTime, 0.5f / 60);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime, 1.0f / 60);
}

TEST_F(Core, LongFramesAreCutToTheMaximum) {
  Probe* p = Make("x");
  const double before = Time::time;
  App::Frame(2.0f);
  // The cut applies to scaled time only; the unscaled delta still reports the full 2 s. A third of
  // a second holds 16 whole steps of 0.02 s, and the remainder is not run as a step.
  EXPECT_FLOAT_EQ(Time::deltaTime, 1.0f / 3);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime, 2.0f);
  EXPECT_NEAR(Time::time - before, 1.0 / 3, 1e-6);
  EXPECT_EQ(Count("x.FixedUpdate"), 16);
  // The limit is read anew for each frame, so a change takes effect with the next one.
  Time::maximumDeltaTime = 0.1f;
  App::Frame(2.0f);
  EXPECT_FLOAT_EQ(Time::deltaTime, 0.1f);
  (void)p;
}

// ---------------------------------------------------------------------------------------------
// The app run

class Counter : public System {
 public:
  int resets = 0, steps = 0;
  std::function<void()> onStep;
  void FixedStep(float) override {
    // Counted before the callback runs, so a step that changes the list of systems is itself
    // included.
    ++steps;
    if (onStep) onStep();
  }
  void Reset() override { ++resets; }
};

TEST_F(Core, ResetEndsEverythingAlive) {
  // Static, so the registered callback needs no capture and refers to nothing that ends with this
  // test.
  static int flag = 0;
  RegisterStaticsReset([] { flag = 0; });
  Counter system;
  App::AddSystem(&system);
  std::vector<std::string> out;
  Probe* p = Make("x");
  Probe* kept = Make("kept");
  DontDestroyOnLoad(&kept->gameObject());
  // Ending objects make new ones; those go too.
  kept->When(Hook::OnDestroy, [](Probe&) { GameObject::Create("made at the end")->AddComponent<Probe>(); });
  p->When(Hook::OnDestroy, [](Probe&) { GameObject::Create("made at the end too")->AddComponent<Probe>(); });
  p->StartCoroutine([](std::vector<std::string>& out) -> Routine {
    EndMark mark{&out, "routine freed"};
    co_await WaitForSeconds(1);
    out.push_back("routine woke");
  }(out));
  p->Invoke("Ping", 0.5f);
  kept->Invoke("Ping", 0.5f);
  MainThread::Post([&] { out.push_back("posted"); });
  // At half speed the three frames below add up to 0.025 s, so the calls due at 0.5 s and the
  // routine waiting for 1 s are all still pending when the reset comes. All three time settings
  // differ from their defaults, which makes the checks on them meaningful.
  Time::timeScale = 0.5f;
  Time::maximumDeltaTime = 1;
  Time::fixedDeltaTime = 0.01f;
  flag = 3;
  Frames(3);
  // Only asks for a load; no frame follows to carry it out, so the reset has to drop the request.
  SceneManager::LoadScene("Never");
  // The first post was run by the frames above. This one is still in the queue and must be thrown
  // away, not run by the reset or by a later frame.
  MainThread::Post([&] { out.push_back("posted after the run"); });
  // The system stays registered through the reset and its counter is not cleared, so later steps
  // are measured as a difference.
  const int steps = system.steps;

  App::Reset();
  EXPECT_THAT(out, ElementsAre("posted", "routine freed"));
  EXPECT_EQ(SceneManager::GetActiveScene().objectCount(), 0u);
  EXPECT_EQ(GameObject::Find("made at the end"), nullptr);
  EXPECT_EQ(GameObject::Find("made at the end too"), nullptr);
  EXPECT_EQ(GameObject::Find("kept"), nullptr);
  EXPECT_FALSE(SceneManager::HasPendingLoad());
  EXPECT_EQ(system.resets, 1);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(Time::timeScale, 1.0f);
  EXPECT_EQ(Time::maximumDeltaTime, 1.0f / 3);
  EXPECT_EQ(Time::fixedDeltaTime, 0.02f);
  EXPECT_EQ(Time::frameCount, 0);
  EXPECT_EQ(Time::time, 0.0);

  // Drops what the end hooks recorded during the reset. Anything that appears after this would
  // come from a component that survived it.
  events.clear();
  Frames(120);
  EXPECT_THAT(out, ElementsAre("posted", "routine freed"));
  EXPECT_TRUE(events.empty());
  // 120 frames at the restored speed and step length are 2 s, or 100 steps. The old settings would
  // give another number.
  EXPECT_EQ(system.steps - steps, 100);
  // The system is a local variable and has to be taken off the list before it goes out of scope.
  App::RemoveSystem(&system);
}

TEST_F(Core, SystemRemovedMidFrameIsNotCalledAgain) {
  Counter a, b;
  App::AddSystem(&a);
  App::AddSystem(&b);
  // The first frame owes no fixed step, so a's only step falls in the second frame. It removes b
  // before b's turn in that same round, and b must end with no step at all.
  a.onStep = [&] { App::RemoveSystem(&b); };
  Frames(2);
  EXPECT_EQ(a.steps, 1);
  EXPECT_EQ(b.steps, 0);
  App::RemoveSystem(&a);
}

}  // namespace
