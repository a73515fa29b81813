// The tween System: the list of running scale and value tweens, how a frame steps them on
// scaled time, and their completion calls.
#include "engine/tween/tween.h"

#include <algorithm>
#include <cassert>

namespace gw {
namespace {

// Scaled-time slack so a 1 s tween ends on the frame where the summed frame times reach 1 s.
constexpr double kTimeEpsilon = 1e-6;

struct Job {
  enum class Kind { Scale, Value };
  TweenId id = 0;
  Kind kind = Kind::Scale;
  Ref<GameObject> object;    // Scale
  Ref<Component> component;  // Value
  Vec3 fromScale{1}, toScale{1};
  float from = 0, to = 0;
  const Method* method = nullptr;  // Value: the float operation
  std::string onComplete;          // Scale
  double elapsed = 0, duration = 0;
  int64_t startFrame = 0;
  bool dead = false;

  GameObject* Owner() const {
    if (kind == Kind::Scale) return object.get();
    Component* c = component.get();
    return c ? &c->gameObject() : nullptr;
  }
};

struct State {
  std::vector<Job> jobs;
  TweenId nextId = 1;
  bool installed = false;
};

State& Get() {
  static State state;
  return state;
}

// Linear from `a` to `b`, worked in double: rounding to float then stays monotonic and
// inside [a, b], so the exact `b` of the last step never steps backwards.
float Lerp(float a, float b, double k) { return float(double(a) + (double(b) - double(a)) * k); }

void Complete(GameObject& object, const std::string& method) {
  std::vector<Ref<Component>> components;
  for (const auto& c : object.components()) components.emplace_back(c.get());
  int called = 0;
  for (const Ref<Component>& ref : components) {
    Component* c = ref.get();
    const Method* m = c ? c->Type().FindMethod(method) : nullptr;
    if (!m || m->arg != ArgType::None) continue;
    m->call(*c, Arg{});
    ++called;
  }
  if (!called) LogError("Tween.Scale of \"" + object.Path() + "\": no component has an operation " + method + "()");
}

// Advances one tween. Nothing reads `job` after a call out: the call may start tweens, which
// can move the list.
void StepJob(Job& job, float dt) {
  GameObject* owner = job.Owner();
  if (!owner) {
    job.dead = true;
    return;
  }
  if (!owner->activeInHierarchy() || job.startFrame == Time::frameCount) return;
  if (job.duration > 0) {
    if (dt <= 0) return;
    job.elapsed += dt;
  }
  const bool done = job.elapsed + kTimeEpsilon >= job.duration;
  const double k = done ? 1.0 : job.elapsed / job.duration;
  job.dead = done;
  if (job.kind == Job::Kind::Value) {
    const Method* method = job.method;
    const float value = done ? job.to : Lerp(job.from, job.to, k);
    method->call(*job.component.get(), Arg{value});
    return;
  }
  owner->transform().SetLocalScale(done ? job.toScale : job.fromScale + (job.toScale - job.fromScale) * float(k));
  if (done && !job.onComplete.empty()) Complete(*owner, std::string(job.onComplete));
}

class TweenSystem final : public System {
 public:
  void AfterScheduler(float dt) override {
    auto& jobs = Get().jobs;
    const size_t n = jobs.size();  // tweens started by a step wait for the next frame
    for (size_t i = 0; i < n; ++i)
      if (!jobs[i].dead) StepJob(jobs[i], dt);
    std::erase_if(jobs, [](const Job& j) { return j.dead; });
  }
  void Reset() override {
    State& s = Get();
    s.jobs.clear();
    s.nextId = 1;
  }
};

TweenId Start(Job job) {
  State& s = Get();
  assert(s.installed && "Tween::Install() must run before a tween starts");
  job.id = s.nextId++;
  job.startFrame = Time::frameCount;  // outside a frame this is the last frame's number
  s.jobs.push_back(std::move(job));
  return s.jobs.back().id;
}

}  // namespace

void Tween::Install() {
  static TweenSystem system;
  App::AddSystem(&system);
  Get().installed = true;
}

TweenId Tween::Scale(GameObject& object, Vec3 target, float seconds, std::string onComplete) {
  for (Job& j : Get().jobs)
    if (j.kind == Job::Kind::Scale && j.object == &object) j.dead = true;
  Job job;
  job.kind = Job::Kind::Scale;
  job.object = &object;
  job.fromScale = object.transform().localScale();
  job.toScale = target;
  job.duration = seconds;
  job.onComplete = std::move(onComplete);
  return Start(std::move(job));
}

TweenId Tween::Value(Component& target, float from, float to, float seconds, std::string method) {
  const Method* m = target.Type().FindMethod(method);
  assert(m && m->arg == ArgType::Float && "Tween::Value: the method must be a float operation of the target's type");
  if (!m || m->arg != ArgType::Float) {
    LogError("Tween.Value: " + target.Type().name + " has no operation " + method + "(float)");
    return 0;
  }
  Job job;
  job.kind = Job::Kind::Value;
  job.component = &target;
  job.from = from;
  job.to = to;
  job.method = m;
  job.duration = seconds;
  return Start(std::move(job));
}

void Tween::Cancel(TweenId id) {
  for (Job& j : Get().jobs)
    if (j.id == id) j.dead = true;
}

void Tween::CancelAll(GameObject& object) {
  for (Job& j : Get().jobs)
    if (j.Owner() == &object) j.dead = true;
}

size_t Tween::ActiveCount() {
  const auto& jobs = Get().jobs;
  return size_t(std::count_if(jobs.begin(), jobs.end(), [](const Job& j) { return !j.dead && j.Owner(); }));
}

}  // namespace gw
