#!/usr/bin/env python3
# Writes the showroom's scenes from the vehicle templates that exist: a contact sheet of every
# vehicle, free and pro, one camera cell each, the free ones on one screen, and posed joints.
import json, math, os

HERE = os.path.dirname(os.path.abspath(__file__))
VEHICLES = os.path.join(HERE, "templates", "vehicles")
# Catalogue order; each with how far the camera stands back (1: a two-axle lorry).
CATALOGUE = [("truck", 1.0), ("crane", 1.5), ("forklift", 0.6), ("digger", 0.9), ("dump_truck", 1.3),
             ("transport_truck", 1.25), ("road_roller", 0.85), ("sand_thrower", 1.0), ("concrete_machine", 1.1),
             ("new_truck", 1.05)]
# Family controllers look for the mission's controller and panels; the showroom has none.
CONTROLLERS = {"truck": ["TuckScript1"], "new_truck": ["TuckScript1"], "dump_truck": ["TuckScript1"],
               "transport_truck": ["TransporterTuckScript"], "crane": ["CraneScript", "CraneHydrolicScript"],
               "digger": ["DiggerScript"], "forklift": ["ForkLifter"]}
PRO_CONTROLLERS = {"crane": ["ProCraneScript"], "forklift": ["ForkLifterPro"]}


# SHOWROOM_ONLY=truck,dump_truck limits the showroom to those ids (while others are unfinished).
ONLY = [v for v in os.environ.get("SHOWROOM_ONLY", "").split(",") if v]


def exists(template):
    vid = template[:-4] if template.endswith("_pro") else template
    return (not ONLY or vid in ONLY) and os.path.isfile(os.path.join(VEHICLES, template + ".json"))


def look(eye, target):
    d = [t - e for t, e in zip(target, eye)]
    yaw = math.degrees(math.atan2(d[0], d[2]))
    pitch = math.degrees(math.asin(-d[1] / math.sqrt(sum(c * c for c in d))))
    return [round(pitch, 3), round(yaw, 3), 0]


def camera(name, eye, target, rect, fov=38):
    return {"name": name, "position": [round(c, 3) for c in eye], "rotation": look(eye, target),
            "components": [{"type": "Camera", "clearFlags": "color", "backgroundColor": "#a9c4dc", "fieldOfView": fov,
                            "nearClipPlane": 0.3, "farClipPlane": 60, "rect": [round(r, 5) for r in rect]}]}


def vehicle(vid, pro, at, pose=None):
    template = vid + ("_pro" if pro else "")
    sets = {"@": {"Rigidbody": {"isKinematic": True}}}
    names = CONTROLLERS.get(vid, []) if not pro else [c for c in CONTROLLERS.get(vid, []) if c not in
                                                       ("CraneScript", "ForkLifter")] + PRO_CONTROLLERS.get(vid, [])
    for c in names:
        sets["@"][c] = {"enabled": False}
    for path, fields in (pose or {}).items():
        sets.setdefault(path, {}).update(fields)
    return {"name": template, "template": "vehicles/" + template, "position": at, "set": sets}


def stage():
    return [{"name": "Sun", "rotation": [42, -150, 0],
             "components": [{"type": "Light", "lightType": "directional", "color": "#fff3e2", "intensity": 1.15,
                             "shadows": True}]},
            {"name": "Ground", "position": [0, 0, 0], "scale": [3000, 1, 3000],
             "components": [{"type": "MeshFilter", "mesh": "builtin/plane"},
                            {"type": "MeshRenderer", "materials": [{"color": "#9b968c"}]}]}]


def write(name, objects):
    with open(os.path.join(HERE, "scenes", name + ".json"), "w") as f:
        json.dump({"scene": name, "objects": objects}, f, indent=1)
        f.write("\n")


def contact_sheet():
    """Five columns by four rows: free then pro of the first five, free then pro of the rest."""
    objects = stage()
    cols, rows = 5, 4
    for i, (vid, dist) in enumerate(CATALOGUE):
        for pro in (False, True):
            if not exists(vid + ("_pro" if pro else "")):
                continue
            col, row = i % cols, (i // cols) * 2 + (1 if pro else 0)
            at = [col * 80.0, 0, row * 80.0]
            objects.append(vehicle(vid, pro, at))
            eye = [at[0] + 7.5 * dist, 3.6 * dist, at[2] + 8.5 * dist]
            rect = [col / cols, 1 - (row + 1) / rows, 1 / cols, 1 / rows]
            objects.append(camera(f"Cam{row}{col}", eye, [at[0], 1.3 * dist, at[2]], rect, fov=33))
    write("Showroom", objects)


def pose(name, vid, eye, target, joints):
    if not exists(vid):
        return False
    objects = stage() + [vehicle(vid, False, [0, 0, 0], joints), camera("Cam", eye, target, [0, 0, 1, 1], fov=42)]
    write(name, objects)
    return True


def look_around(template, dist):
    """Four views of one template (SHOWROOM_LOOK=truck_pro writes only this scene, "Look", outside
    the build list): front and rear three-quarters, side, above."""
    vid = template[:-4] if template.endswith("_pro") else template
    objects = stage() + [vehicle(vid, template.endswith("_pro"), [0, 0, 0])]
    views = [([7, 3.2, 8.5], [0, 0.5, 0.5, 0.5]), ([-7, 3.6, -8.5], [0.5, 0.5, 0.5, 0.5]),
             ([-11, 1.6, 0.5], [0, 0, 0.5, 0.5]), ([6, 9, -4], [0.5, 0, 0.5, 0.5])]
    for i, (eye, rect) in enumerate(views):
        objects.append(camera(f"Cam{i}", [e * dist for e in eye], [0, 1.3 * dist, 0], rect))
    write("Look", objects)


def parade():
    """The free model of every vehicle on one screen, two rows of five: what the render benchmark draws."""
    objects = stage()
    for i, (vid, _) in enumerate(CATALOGUE):
        if exists(vid):
            objects.append(vehicle(vid, False, [(i % 5 - 2) * 8.0, 0, -(i // 5) * 14.0]))
    objects.append(camera("Cam", [17, 19, 28], [0, 0.5, -7], [0, 0, 1, 1], fov=45))
    write("Parade", objects)


def main():
    if os.environ.get("SHOWROOM_LOOK"):
        look_around(os.environ["SHOWROOM_LOOK"], float(os.environ.get("SHOWROOM_DIST", "1")))
        return
    contact_sheet()
    parade()
    scenes = ["Showroom", "Parade"]
    if pose("DumpBed", "dump_truck", [12.5, 6.5, -11.5], [0, 2.6, -0.3],
            {"@Bed": {"rotation": [-35, 0, 0]}, "@Bed/Tailgate": {"rotation": [-75, 0, 0]}}):
        scenes.append("DumpBed")
    if pose("CraneArm", "crane", [11, 5, 11.5], [0, 4.2, 1.8],
            {"@Upper": {"rotation": [0, 20, 0]}, "@Upper/Boom": {"rotation": [-55, 0, 0]},
             "@Upper/Boom/Stick": {"rotation": [-10, 0, 0]}}):
        scenes.append("CraneArm")
    if pose("ForkliftForks", "forklift", [5.6, 3.2, 6.8], [0, 2.0, 0.6],
            {"@LiftFrame/Carriage": {"position": [0, 0.1, 0.1239]}}):
        scenes.append("ForkliftForks")
    with open(os.path.join(HERE, "build.json"), "w") as f:
        json.dump(scenes, f)
        f.write("\n")


main()
