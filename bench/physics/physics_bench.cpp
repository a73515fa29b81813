// Cost of a physics step: 200 stones falling into an open box and a truck driving circles,
// through the engine (App::Frame) beside a bare Bullet world holding the same bodies.
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/vehicle/vehicle.h"

namespace {

using namespace gw;

constexpr int kSteps = 1000;
constexpr float kStep = 0.02f;
constexpr int kStones = 200;

// The scene, shared by both worlds.
struct Block {
  Vec3 center, size;
};
// An open box 10 m square with 3 m walls on flat ground.
const std::vector<Block> kStatics = {
    {{0, -0.5f, 0}, {200, 1, 200}},   // ground
    {{0, 0.25f, 0}, {10, 0.5f, 10}},  // the box's floor
    {{5.25f, 1.5f, 0}, {0.5f, 3, 10}}, {{-5.25f, 1.5f, 0}, {0.5f, 3, 10}},
    {{0, 1.5f, 5.25f}, {11, 3, 0.5f}}, {{0, 1.5f, -5.25f}, {11, 3, 0.5f}},
};

struct Stone {
  Vec3 at;
  float size;  // edge of a cube, or diameter of a ball
  bool ball;
  float mass;
};

std::vector<Stone> Stones() {
  std::vector<Stone> out;
  for (int i = 0; i < kStones; ++i) {
    const int layer = i / 25, cell = i % 25;
    const float jitter = 0.05f * float((i * 7) % 5);
    const Vec3 at(-3.6f + 1.8f * float(cell % 5) + jitter, 4.0f + 0.9f * float(layer), -3.6f + 1.8f * float(cell / 5));
    const float size = 0.3f + 0.05f * float(i % 4);
    out.push_back({at, size, i % 3 == 0, 20 * size});
  }
  return out;
}

// Circles of about 25 m radius beside the box, at its top speed.
VehicleDef Truck() {
  VehicleDef def = VehiclePreset(VehicleKind::Truck);
  def.position = Vec3(0, 0, -40);
  return def;
}
const DriveState kDrive{.throttle = 1, .steer = 1};
constexpr float kBareSteer = 10;  // degrees: the engine's lock near top speed

// ---------------------------------------------------------------------------------------------
// The engine

void BuildEngineScene() {
  Physics::Install();
  App::Reset();
  VehicleController::SetInputSource([] { return kDrive; });
  for (const Block& b : kStatics) {
    GameObject* go = GameObject::Create("Static");
    go->transform().SetPosition(b.center);
    go->AddComponent<BoxCollider>()->size = b.size;
  }
  for (const Stone& s : Stones()) {
    GameObject* go = GameObject::Create("Stone");
    go->transform().SetPosition(s.at);
    if (s.ball)
      go->AddComponent<SphereCollider>()->radius = s.size / 2;
    else
      go->AddComponent<BoxCollider>()->size = Vec3(s.size);
    go->AddComponent<Rigidbody>()->mass = s.mass;
  }
  BuildVehicle(Truck());
  App::Frame(0);  // starts the components; no step yet
}

// ---------------------------------------------------------------------------------------------
// Bare Bullet, set up as a program using it directly would: same shapes, masses, friction,
// sleeping thresholds and damping; the truck as a compound body with four raycast wheels.

btVector3 Bt(Vec3 v) { return btVector3(v.x, v.y, v.z); }

struct BareWorld {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  btRigidBody* truck = nullptr;
  VehicleDef def = Truck();

  BareWorld() {
    world.setGravity(btVector3(0, -9.81f, 0));
    for (const Block& b : kStatics) Add(std::make_unique<btBoxShape>(Bt(b.size / 2.0f)), 0, b.center);
    for (const Stone& s : Stones()) {
      std::unique_ptr<btCollisionShape> shape;
      if (s.ball)
        shape = std::make_unique<btSphereShape>(s.size / 2);
      else
        shape = std::make_unique<btBoxShape>(btVector3(1, 1, 1) * (s.size / 2));
      Add(std::move(shape), s.mass, s.at);
    }
    auto hull = std::make_unique<btCompoundShape>();
    const Vec3 box(0, def.bodyClearance + def.bodySize.y / 2 - def.centerOfMass.y, 0);
    shapes.push_back(std::make_unique<btBoxShape>(Bt(def.bodySize / 2.0f)));
    hull->addChildShape(btTransform(btQuaternion::getIdentity(), Bt(box)), shapes.back().get());
    truck = Add(std::move(hull), def.mass, def.position + def.centerOfMass);
  }

  btRigidBody* Add(std::unique_ptr<btCollisionShape> shape, float mass, Vec3 at) {
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shape->calculateLocalInertia(mass, inertia);
    auto body = std::make_unique<btRigidBody>(mass, nullptr, shape.get(), inertia);
    body->setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(at)));
    body->setSleepingThresholds(0.25f, 0.3f);
    body->setDamping(0, 0.049f);
    body->setFriction(0.6f);
    world.addRigidBody(body.get());
    shapes.push_back(std::move(shape));
    bodies.push_back(std::move(body));
    return bodies.back().get();
  }

  // A wheel's ray sees everything but the truck itself.
  struct WheelRay : btCollisionWorld::ClosestRayResultCallback {
    WheelRay(const btVector3& from, const btVector3& to, const btCollisionObject* self)
        : ClosestRayResultCallback(from, to), self(self) {
      m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      return proxy->m_clientObject != self && ClosestRayResultCallback::needsCollision(proxy);
    }
    const btCollisionObject* self;
  };

  // Spring, drive up to top speed, steering and side grip at each wheel, from one ray each.
  void Wheels() {
    truck->activate();
    const btTransform& t = truck->getWorldTransform();
    const btVector3 up = t.getBasis().getColumn(1), ahead = t.getBasis().getColumn(2);
    const float travel = def.suspensionDistance, radius = def.wheelRadius;
    const float sprung = def.mass / 4, k = sprung * 101, c = 2 * 0.5f * std::sqrt(k * sprung);
    const bool driving = truck->getLinearVelocity().length() * 3.6f < def.topSpeed;
    for (int i = 0; i < 4; ++i) {
      const bool front = i < 2;
      const btVector3 mount(i % 2 ? -def.track / 2 : def.track / 2, radius + travel / 2 - def.centerOfMass.y,
                            front ? def.frontAxle : def.rearAxle);
      const btVector3 from = t * mount, to = from - up * (travel + radius);
      WheelRay ray(from, to, truck);
      world.rayTest(from, to, ray);
      if (!ray.hasHit()) continue;
      const btVector3 r = ray.m_hitPointWorld - truck->getCenterOfMassPosition();
      const btVector3 v = truck->getVelocityInLocalPoint(r);
      const btVector3 fwd = front ? ahead.rotate(up, -kBareSteer * SIMD_RADS_PER_DEG) : ahead;
      const btVector3 side = up.cross(fwd);
      const float compression = travel - (ray.m_closestHitFraction * (travel + radius) - radius);
      const float load = std::max(0.0f, sprung * 9.81f + k * (compression - travel / 2) - c * v.dot(up));
      const float drive = !front && driving ? kDrive.throttle * def.maxMotorTorque / radius : 0;
      const float grip = -v.dot(side) / kStep * sprung / 4;
      truck->applyForce(up * load + fwd * drive + side * std::clamp(grip, -load, load), r);
    }
  }

  void Step() {
    Wheels();
    world.stepSimulation(kStep, 1, kStep);
  }

  ~BareWorld() {
    for (auto& b : bodies) world.removeRigidBody(b.get());
  }
};

// ---------------------------------------------------------------------------------------------

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Both worlds in each iteration, so the machine's mood hits them alike; the ratio is the target.
void BM_StonesAndTruck(benchmark::State& state) {
  double engine = 0, bare = 0;
  for (auto _ : state) {
    BuildEngineScene();
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kSteps; ++i) App::Frame(kStep);
    const double e = Seconds(start);
    App::Reset();

    auto world = std::make_unique<BareWorld>();
    start = std::chrono::steady_clock::now();
    for (int i = 0; i < kSteps; ++i) world->Step();
    const double b = Seconds(start);
    world.reset();

    engine += e;
    bare += b;
    state.SetIterationTime(e + b);
  }
  const double n = double(state.iterations()) * kSteps;
  state.counters["engine_us_per_step"] = engine / n * 1e6;
  state.counters["bullet_us_per_step"] = bare / n * 1e6;
  state.counters["ratio"] = engine / bare;
  VehicleController::SetInputSource(nullptr);
}
BENCHMARK(BM_StonesAndTruck)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
