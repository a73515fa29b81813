// Where keyboard and pad focus can go: the controls a press would reach now, and the neighbour
// a move lands on (explicit nav fields first, else the nearest control in the direction).
#include <algorithm>
#include <cmath>

#include "engine/ui/focus_internal.h"

namespace gw::focus_detail {

using namespace ui_detail;

namespace {

// Beyond this angle from the pressed direction a control does not count as lying that way.
const float kConeSlope = std::tan(glm::radians(60.0f));

bool Focusable(const Selectable& s) {
  return dynamic_cast<const Button*>(&s) || dynamic_cast<const Toggle*>(&s) || dynamic_cast<const Slider*>(&s);
}

// What a node needs for the reachability test, copied out so the hit tests cannot invalidate it.
struct Probe {
  Selectable* selectable = nullptr;
  UiRect rect;
  std::optional<UiRect> clip;
  ScrollStrip* strip = nullptr;
};

std::optional<Probe> ProbeOf(const std::vector<Node>& nodes, int index) {
  const Node& n = nodes[size_t(index)];
  if (!n.active || !n.selectable || !Focusable(*n.selectable) || !n.selectable->IsInteractable()) return std::nullopt;
  Probe p{n.selectable, n.screen, n.clip};
  for (int k = n.parent; k >= 0 && !p.strip; k = nodes[size_t(k)].parent) p.strip = nodes[size_t(k)].strip;
  return p;
}

// A press at its centre would reach it; one scrolled out of its strip is reached when a press
// inside the strip, at the near edge or the middle, reaches the strip.
bool Reaches(const Probe& p) {
  const Vec2 centre = p.rect.center();
  if (!p.clip || p.clip->Contains(centre)) return Router::HitTest(centre).press == p.selectable;
  if (!p.strip) return false;
  const Transform& strip = p.strip->transform();
  const Vec2 inset(1);
  for (const Vec2 at : {glm::clamp(centre, p.clip->min + inset, p.clip->max - inset), p.clip->center()}) {
    const GameObject* hit = Router::HitTest(at).element;
    if (hit && hit->transform().IsChildOf(strip)) return true;
  }
  return false;
}

const Ref<Selectable>& NavOf(const Selectable& s, Focus::Direction d) {
  switch (d) {
    case Focus::Direction::Up:
      return s.navUp;
    case Focus::Direction::Down:
      return s.navDown;
    case Focus::Direction::Left:
      return s.navLeft;
    case Focus::Direction::Right:
      break;
  }
  return s.navRight;
}

Vec2 Axis(Focus::Direction d) {
  switch (d) {
    case Focus::Direction::Up:
      return {0, 1};
    case Focus::Direction::Down:
      return {0, -1};
    case Focus::Direction::Left:
      return {-1, 0};
    case Focus::Direction::Right:
      break;
  }
  return {1, 0};
}

// The rect a move measures from and to: what shows of it inside its strip's clip.
UiRect Visible(const Candidate& c) {
  if (!c.clip) return c.rect;
  return {glm::clamp(c.rect.min, c.clip->min, c.clip->max), glm::clamp(c.rect.max, c.clip->min, c.clip->max)};
}

// How a candidate lies from the control a move starts at, along the move's axis and across it.
struct Placement {
  bool beam = false;  // overlaps the start's row (or column)
  float nearGap = 0;  // from the start's leading edge to the candidate's near edge, at least 0
  float farGap = 0;   // to the candidate's far edge
  float across = 0;   // between the centres, across the axis
  float along = 0;    // between the centres in full layout: breaks ties at a strip's edge
};

std::optional<Placement> Place(const UiRect& from, const UiRect& fromFull, const Candidate& c, Vec2 axis) {
  const Vec2 side(std::abs(axis.y), std::abs(axis.x));
  const auto lead = [&](const UiRect& r) { return std::max(glm::dot(r.min, axis), glm::dot(r.max, axis)); };
  const auto tail = [&](const UiRect& r) { return std::min(glm::dot(r.min, axis), glm::dot(r.max, axis)); };
  const UiRect to = Visible(c);
  const Vec2 delta = to.center() - from.center();
  Placement p;
  const float ahead = glm::dot(delta, axis);
  p.across = std::abs(glm::dot(delta, side));
  const float overlap = glm::dot(glm::min(from.max, to.max), side) - glm::dot(glm::max(from.min, to.min), side);
  p.beam = overlap > 0.5f;
  // The cone is measured to the nearer side edge, so a wide control next to a narrow one counts.
  if (ahead <= 0.5f || lead(to) <= lead(from) || -overlap > ahead * kConeSlope) return std::nullopt;
  p.nearGap = std::max(0.0f, tail(to) - lead(from));
  p.farGap = lead(to) - lead(from);
  p.along = glm::dot(c.rect.center() - fromFull.center(), axis);
  return p;
}

// Whether `a` makes a better target than `b`. A candidate in the start's row wins a sideways
// move; up or down, one in the column wins unless the other lies wholly nearer. Otherwise the
// distance along the axis counts thirteen times the distance across, squared.
bool Better(const Placement& a, const Placement& b, bool sideways) {
  if (a.beam != b.beam) {
    const Placement& inBeam = a.beam ? a : b;
    const Placement& other = a.beam ? b : a;
    if (sideways || inBeam.nearGap < other.farGap) return a.beam;
  }
  const auto score = [](const Placement& p) { return 13 * p.nearGap * p.nearGap + p.across * p.across; };
  if (score(a) != score(b)) return score(a) < score(b);
  return a.along < b.along;
}

// The best candidate in direction `d` from `from`: its centre lies ahead, and its near side edge
// within 60 degrees of the direction.
Selectable* Nearest(const UiRect& from, const UiRect& fromFull, Focus::Direction d, const std::vector<Candidate>& all,
                    const Selectable* skip) {
  const Vec2 axis = Axis(d);
  Selectable* best = nullptr;
  Placement bestPlace;
  for (const Candidate& c : all) {
    if (c.selectable == skip) continue;
    const auto place = Place(from, fromFull, c, axis);
    if (place && (!best || Better(*place, bestPlace, axis.x != 0))) {
      best = c.selectable;
      bestPlace = *place;
    }
  }
  return best;
}

}  // namespace

std::vector<Candidate> Reachable() {
  EnsureLayout();
  std::vector<Probe> probes;
  for (const Canvas* canvas : State().roots) {
    const auto& nodes = LayoutPass::CacheOf(*canvas).nodes;
    for (size_t i = 0; i < nodes.size(); ++i)
      if (auto p = ProbeOf(nodes, int(i))) probes.push_back(*p);
  }
  std::vector<Candidate> out;
  for (const Probe& p : probes)
    if (Reaches(p)) out.push_back({p.selectable, p.rect, p.clip, p.strip});
  return out;
}

std::optional<Candidate> ReachableOne(const Selectable& s) {
  EnsureLayout();
  const auto at = State().index.find(&s.gameObject());
  if (at == State().index.end() || !at->second.cache) return std::nullopt;
  const auto p = ProbeOf(at->second.cache->nodes, at->second.index);
  if (!p || p->selectable != &s || !Reaches(*p)) return std::nullopt;
  return Candidate{p->selectable, p->rect, p->clip, p->strip};
}

const Candidate* Find(const std::vector<Candidate>& reachable, const Selectable* s) {
  const auto at =
      std::find_if(reachable.begin(), reachable.end(), [s](const Candidate& c) { return c.selectable == s; });
  return at == reachable.end() ? nullptr : &*at;
}

Selectable* Neighbour(const Selectable& from, Focus::Direction d, const std::vector<Candidate>& reachable) {
  // Explicit links, followed past controls that cannot take the focus now.
  const Selectable* at = &from;
  std::vector<const Selectable*> seen{&from};
  while (Selectable* next = NavOf(*at, d).get()) {
    if (Find(reachable, next)) return next;
    if (std::find(seen.begin(), seen.end(), next) != seen.end()) break;
    seen.push_back(next);
    at = next;
  }
  // A chain ending on a shown but unreachable control measures from there; one ending on a
  // hidden control measures from where the move started.
  if (!at->gameObject().activeInHierarchy()) at = &from;
  const Candidate* start = Find(reachable, at);
  const UiRect full = start ? start->rect : at->screenRect();
  return Nearest(start ? Visible(*start) : full, full, d, reachable, at);
}

}  // namespace gw::focus_detail
