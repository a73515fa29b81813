#!/usr/bin/env python3
# Writes the work-site picture's scene from the site templates that exist: the yard's buildings
# and props, each group's pieces in its own corner, two machines at work, one wide camera.
import glob, json, math, os

HERE = os.path.dirname(os.path.abspath(__file__))
TEMPLATES = os.path.join(HERE, "templates")
GROUPS = ["sand_mud", "road_works", "loads", "terrain_effects"]


def look(eye, target):
    d = [t - e for t, e in zip(target, eye)]
    yaw = math.degrees(math.atan2(d[0], d[2]))
    pitch = math.degrees(math.asin(-d[1] / math.sqrt(sum(c * c for c in d))))
    return [round(pitch, 3), round(yaw, 3), 0]


def has(name):
    return os.path.isfile(os.path.join(TEMPLATES, name + ".json"))


def place(template, at, yaw=0, name=None, sets=None):
    o = {"name": name or template.split("/")[-1], "template": template, "position": at, "rotation": [0, yaw, 0]}
    if sets:
        o["set"] = sets
    return o


def machine(vid, at, yaw, controller, pose):
    sets = {"@": {"Rigidbody": {"isKinematic": True}, controller: {"enabled": False}}}
    sets.update(pose)
    return place("vehicles/" + vid, at, yaw, sets=sets)


def stage():
    sky = "#a9c8e4"
    return [{"name": "Sun", "rotation": [50, -30, 0],
             "components": [{"type": "Light", "lightType": "directional", "color": "#fff1dc", "intensity": 1.2,
                             "shadows": True}]},
            {"name": "Air", "components": [{"type": "SceneLighting", "ambientLight": "#70737c", "fog": True,
                                            "fogColor": sky, "fogStartDistance": 80, "fogEndDistance": 260}]},
            {"name": "Ground", "scale": [400, 1, 400],
             "components": [{"type": "MeshFilter", "mesh": "builtin/plane"},
                            {"type": "MeshRenderer", "materials": [{"color": "#c9b79a", "mainTexture": "builtin/dirt",
                                                                    "mainTextureScale": [160, 160]}]},
                            {"type": "BoxCollider", "size": [1, 0.2, 1], "center": [0, -0.1, 0]}]}]


# The yard: (template, position, yaw) of the site's own buildings and props. The camera looks
# along +Z, so +X is on the picture's left.
YARD = [
    ("site/warehouse", [-32, 0, 52], 0), ("site/tower_crane", [22, 0, 72], 0), ("site/site_office", [2, 0, 54], 180),
    ("site/house_frame", [0, 0, 38], 0), ("site/scaffold", [0, 0, 32.5], 0), ("site/fence_section", [0, 0, 64], 0),
    ("site/container", [-46, 0, 30], 90), ("site/container", [-46, 0, 37], 90), ("site/pine", [-50, 0, 46], 0),
    ("site/tree", [44, 0, 44], 0), ("site/pine", [36, 0, 58], 0), ("site/tree", [-48, 0, 14], 0),
    ("site/pine", [46, 0, 26], 0), ("site/road_straight", [0, 0, 12], 0), ("site/road_patch", [0, 0, 22], 0),
    ("site/ramp", [38, 0, 30], 90), ("site/ramp_gentle", [13, 0, 42], 0), ("site/ramp_steep", [-12, 0, 46], 0), ("site/sand_heap", [13, 0, 26], 0), ("site/stone_pile", [28, 0, 28], 0),
    ("site/barrier", [-5.5, 0, 2], 0), ("site/barrier", [5.5, 0, 2], 0),
    ("site/cone", [-4.5, 0, 6], 0), ("site/cone", [4.5, 0, 6], 0), ("site/cone", [-4.5, 0, 12], 0),
    ("site/cone", [4.5, 0, 12], 0),
]

# The other groups' pieces where they read best: the road being built as three strips to the
# right of the asphalt (each row with its loose segment beyond it), the snow field on the left.
PLACED = {
    "site/road_works/sand_row": ([-11, 0, -2], 0), "site/road_works/sand_segment": ([-11, 0, 22], 0),
    "site/road_works/rolled_row": ([-20, 0, -2], 0), "site/road_works/rolled_segment": ([-20, 0, 22], 0),
    "site/road_works/concrete_row": ([-29, 0, -2], 0), "site/road_works/concrete_segment": ([-29, 0, 22], 0),
    "site/road_works/concrete_content": ([-29, 0, 27], 0), "site/road_works/snow_area": ([27, 0, 6], 0),
    "site/loads/parking_bay": ([-3, 0, -19], 0), "site/loads/load_space": ([4, 0, 22], 0),
    "site/loads/finish_volume": ([0, 0, 27], 0),
}
# Anything else stands on its group's shelf along the front, left to right on the picture: (x of
# the first piece's left edge, z). Groups without a shelf of their own share the last one.
SHELVES = {"sand_mud": (28, -8.5), "loads": (28, -18)}
SHELF_GAP = 1.4


def footprint(template):
    """Width across X of a template's root colliders (2 m when it has none)."""
    with open(os.path.join(TEMPLATES, template + ".json")) as f:
        root = json.load(f)["template"]
    sizes = [c["size"][0] for c in root.get("components", []) if isinstance(c.get("size"), list)]
    return max(sizes) if sizes else 2.0


def terrain_effects():
    return [place("site/terrain_effects/stamped_pad", [-27, 0, -25]),
            place("site/terrain_effects/dust_source", [13, 0, 13], sets={"@Dust": {"active": True}}),
            place("site/terrain_effects/conveyor", [-10, 0, -19], 10),
            place("site/terrain_effects/cement_mixer", [-22, 0, -7], 35)]


def group_pieces():
    objects, edge = [], {}
    mine = {"site/terrain_effects/" + n for n in ("stamped_pad", "dust_source", "conveyor", "cement_mixer")}
    for group in GROUPS:
        for path in sorted(glob.glob(os.path.join(TEMPLATES, "site", group, "*.json"))):
            name = "site/%s/%s" % (group, os.path.basename(path)[:-5])
            if name in mine:
                continue
            if name in PLACED:
                at, yaw = PLACED[name]
                objects.append(place(name, at, yaw))
                continue
            shelf = group if group in SHELVES else list(SHELVES)[-1]
            x = edge.get(shelf, SHELVES[shelf][0])
            width = footprint(name)
            objects.append(place(name, [x - width / 2, 0, SHELVES[shelf][1]]))
            edge[shelf] = x - width - SHELF_GAP
    return objects


def main():
    objects = stage()
    objects += [place(t, at, yaw) for t, at, yaw in YARD if has(t)]
    objects += group_pieces()
    objects += terrain_effects()
    objects.append(machine("digger", [13, 0, 18.5], 0, "DiggerScript", {"@LiftArms": {"rotation": [-8, 0, 0]}}))
    objects.append(machine("dump_truck", [28, 0, 19], 180, "TuckScript1",
                           {"@Bed": {"rotation": [-30, 0, 0]}, "@BedRamL": {"rotation": [-60, 0, 0]},
                            "@BedRamR": {"rotation": [-60, 0, 0]}}))
    eye, target = [0, 25, -54], [0, 0, 22]
    objects.append({"name": "Camera", "position": eye, "rotation": look(eye, target),
                    "components": [{"type": "Camera", "clearFlags": "color", "backgroundColor": "#a9c8e4",
                                    "fieldOfView": 52, "nearClipPlane": 0.5, "farClipPlane": 300}]})
    with open(os.path.join(HERE, "scenes", "Site.json"), "w") as f:
        json.dump({"scene": "Site", "objects": objects}, f, indent=1)
        f.write("\n")
    with open(os.path.join(HERE, "build.json"), "w") as f:
        f.write('["Site"]\n')


main()
