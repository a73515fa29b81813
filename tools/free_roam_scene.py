#!/usr/bin/env python3
# Writes content/scenes/FreeMode.json: the free-roam scene, with every vehicle template placed
# (the chosen-model copies and a parked row) and its family's free-roam controller swapped in.
# Run it after adding or changing a vehicle template; edit this script, not the scene file.
import json, os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import json_layout as fmt
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'content')
IDS = ["truck", "crane", "forklift", "digger", "dump_truck", "transport_truck", "road_roller", "sand_thrower",
       "concrete_machine", "new_truck"]
# family mission controller -> (free-roam variant, panel field of the free-roam controller)
FAMILY = {"TuckScript1": ("TuckScriptFreeMode", "TruckControls"),
          "TransporterTuckScript": ("TransporterTuckScriptFreeMode", "LifterControls"),
          "CraneScript": ("CraneScriptFreeMode", "CraneControls"),
          "ProCraneScript": ("CraneScriptFreeMode", "CraneControls"),
          "DiggerScript": ("DiggerScriptFreeMode", "DiggerControls"),
          "ForkLifter": ("ForkLifterFreeMode", "LifterControls"),
          "ForkLifterPro": ("ForkLifterFreeMode", "LifterControls")}
VARIANT_FIELDS = {"TuckScriptFreeMode": None, "TransporterTuckScriptFreeMode": ["TruckGate", "min", "max"],
                  "CraneScriptFreeMode": ["CraneCenter", "Arm1", "Arm2", "CraneHand", "smoothVal"],
                  "DiggerScriptFreeMode": None, "ForkLifterFreeMode": ["FrontLifter", "smoothVal", "min", "max"]}
VARIANT_DEFAULTS = {"CraneScriptFreeMode": {"smoothVal": 30}, "ForkLifterFreeMode": {"smoothVal": 0.1, "min": -0.1, "max": 0.1}}

def load_template(name):
    p = f'{ROOT}/templates/{name}.json'
    return json.load(open(p))['template'] if os.path.exists(p) else None

def controllers(name):
    """The mission controllers of a template (following pro -> free), later ones win."""
    t = load_template(name)
    found = {}
    if 'template' in t:
        found.update(controllers(t['template']))
        for key, comps in t.get('set', {}).get('@', {}).items():
            if key in found: found[key] = {**found[key], **comps}
    for c in t.get('components', []):
        if c['type'] in FAMILY: found[c['type']] = c
    return found

def root_name(name):
    t = load_template(name)
    return t.get('name') or root_name(t['template'])

def placement(tid, name, path, at, yaw, extra_children=()):
    """A vehicle template placed parked: body held, driving and mission controllers off, the
    free-roam variant of its family added with the same parts."""
    ctl = controllers("vehicles/" + tid)
    sets = {"Rigidbody": {"isKinematic": True}, "VehicleController": {"enabled": False}}
    comps, panel = [], None
    for typ, c in ctl.items():
        sets[typ] = {"enabled": False}
    live = [c for c in ctl.values() if c.get('enabled', True) is not False]
    if live:
        src = live[-1]
        variant, panel = FAMILY[src['type']]
        fields = VARIANT_FIELDS[variant]
        comp = {"type": variant}
        comp.update(VARIANT_DEFAULTS.get(variant, {}))
        for k, v in src.items():
            if k in ('type', 'enabled', 'filler', 'ispark'): continue
            if fields is not None and k not in fields: continue
            comp[k] = ('@' + path + ('/' + v[1:] if len(v) > 1 else '')) if isinstance(v, str) and v.startswith('@') else v
        comps.append(comp)
    o = {"template": "vehicles/" + tid, "name": name, "position": at, "rotation": [0, yaw, 0], "set": {"@": sets}}
    if comps: o["components"] = comps
    if extra_children: o["children"] = list(extra_children)
    return o, panel

PANEL_PATH = {"TruckControls": "@ControlCanvas/Controls/TruckControls",
              "CraneControls": "@ControlCanvas/Controls/CraneControls",
              "LifterControls": "@ControlCanvas/Controls/LifterControls",
              "DiggerControls": "@ControlCanvas/Controls/DiggerControls",
              None: "@ControlCanvas/Controls/Pedals"}

def offer_spot(vehicle_path, caption, price, panel, side=3.2):
    """The trigger beside a vehicle (a child of it, on its left) that offers it on foot."""
    return {"name": "DriveSpot", "position": [side, 0, 0],
            "components": [
                {"type": "BoxCollider", "isTrigger": True, "center": [0, 1, 0], "size": [2.4, 2, 3.2]},
                {"type": "SelectVehicle", "Price": price, "VehicleName": caption,
                 "PriceText": "@Dialogs/DriveDialog/Panel/Price/Value",
                 "VehicleNameText": "@Dialogs/DriveDialog/Panel/Name",
                 "Dialouge": "@Dialogs/DriveDialog", "Vehicle": vehicle_path, "VehicleControls": PANEL_PATH[panel]}],
            "children": [{"name": "Marker", "position": [0, 0.03, 0], "scale": [2.2, 1, 3],
                          "components": [{"type": "MeshFilter", "mesh": "builtin/plane"},
                                         {"type": "MeshRenderer", "materials": [{"name": "DriveSpot", "color": "#f2b705c0", "blend": "transparent", "lit": False}]}]}]}

CAPTIONS = {"truck": "TIPPER", "crane": "EXCAVATOR", "forklift": "FORKLIFT", "digger": "WHEEL LOADER",
            "dump_truck": "DUMPER", "transport_truck": "LOW-LOADER", "road_roller": "ROAD ROLLER",
            "sand_thrower": "SAND SPREADER", "concrete_machine": "CONCRETE MIXER", "new_truck": "NEW TIPPER"}
PRICES = {"truck": 500, "crane": 1500, "forklift": 800, "digger": 1200, "dump_truck": 1000, "transport_truck": 1400,
          "road_roller": 900, "sand_thrower": 1100, "concrete_machine": 1300, "new_truck": 700}
SPAWN = [-3.4, 0, 7]  # where the garage's choice stands, its drive spot just ahead of the worker
PARKED = [  # id, position, yaw: a row along the site road
    ("dump_truck", [-14, 0, 18], 0), ("crane", [-2, 0, 22], 0), ("forklift", [10, 0, 18], 0),
    ("digger", [22, 0, 20], 0), ("road_roller", [-26, 0, 20], 0), ("transport_truck", [34, 0, 16], 0),
    ("concrete_machine", [-38, 0, 18], 0), ("sand_thrower", [46, 0, 18], 0), ("truck", [-50, 0, 18], 0),
    ("new_truck", [58, 0, 18], 0)]

def chosen_lists():
    free, pro, objs = [], [], []
    for i, tid in enumerate(IDS):
        for suffix, lst, label in (("", free, "Free"), ("_pro", pro, "Pro")):
            t = tid + suffix
            if load_template("vehicles/" + t) is None:
                lst.append(None); continue
            name = root_name("vehicles/" + t)
            path = f"ChosenVehicles/{label}{i}"
            o, panel = placement(t, name, path, SPAWN, 0, [
                offer_spot("@" + path, "YOUR " + CAPTIONS[tid] + (" PRO" if suffix else ""), 0, panel_of(t), side=3.4)])
            o["name"] = label + str(i)
            lst.append("@" + path)
            objs.append((o, name))
    return free, pro, objs

def panel_of(t):
    live = [c for c in controllers("vehicles/" + t).values() if c.get('enabled', True) is not False]
    return FAMILY[live[-1]['type']][1] if live else None

def text(name, rect, s, size, color="#ffffff", align=None):
    c = {"type": "Text", "text": s, "size": size, "color": color, "raycastTarget": False}
    if align: c["alignment"] = align
    return {"name": name, "rect": rect, "components": [c]}

def button(name, rect, color, label, label_color, size, calls):
    return {"template": "mission/button", "name": name,
            "set": {"@": {"RectTransform": rect, "Image": {"color": color}, "Button": {"onClick": calls}},
                    "@Label": {"Text": {"text": label, "color": label_color, "size": size}}}}

# Enter or the pad's A presses it while the player walks (the keys keep walking meanwhile).
def during_play(b):
    b["set"]["@"]["Button"]["duringPlay"] = True
    return b

def call(target, c, arg=None):
    d = {"target": target, "call": c}
    if arg is not None: d["arg"] = arg
    return d

def walk_button(name, at, axis, value, label):
    return {"template": "mission/drive_button", "name": name,
            "set": {"@": {"RectTransform": {"anchor": [at[0], 0], "pivot": [at[0], 0], "anchoredPosition": at[1]},
                          "OnScreenAxis": {"axis": axis, "pressedValue": value}},
                    "@Label": {"Text": {"text": label}}}}

FULL = {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}

def build():
    free, pro, chosen = chosen_lists()
    parked, parked_names = [], []
    for tid, at, yaw in PARKED:
        if load_template("vehicles/" + tid) is None: continue
        name = root_name("vehicles/" + tid)
        path = "Parked/" + name
        o, panel = placement(tid, name, path, at, yaw)
        o["children"] = [offer_spot("@" + path, CAPTIONS[tid], PRICES[tid], panel)]
        parked.append(o)
    site = ({"template": "garage/free_roam_site", "name": "Site", "active": False}
            if load_template("garage/free_roam_site") else
            {"name": "Site", "active": False, "children": [
                {"name": "Ground", "scale": [400, 1, 400],
                 "components": [{"type": "MeshFilter", "mesh": "builtin/plane"},
                                {"type": "MeshRenderer", "materials": [{"name": "Ground", "color": "#8c8a6e"}]},
                                {"type": "BoxCollider", "center": [0, -0.05, 0], "size": [1, 0.1, 1]}]}]})
    objs = [
        {"template": "services/ad_services"},
        {"name": "Cam1", "tag": "MainCamera", "position": [0, 3, -6],
         "components": [{"type": "Camera", "clearFlags": "color", "backgroundColor": "#8fb8d8", "farClipPlane": 1500},
                        {"type": "AudioListener"},
                        {"type": "WalkerCamera", "target": "@Worker"}]},
        {"name": "Cam2", "tag": "MainCamera", "active": False, "position": [0, 5, -10],
         "components": [{"type": "Camera", "clearFlags": "color", "backgroundColor": "#8fb8d8", "farClipPlane": 1500},
                        {"type": "AudioListener"},
                        {"type": "VehicleCamera", "distance": 11, "height": 4.5}]},
        {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
        {"name": "GameManager", "components": [{
            "type": "GamePlayScriptFreeMode",
            "FreeVehicles": free, "ProVehicles": pro, "Env": "@Site",
            "TruckControls": "@ControlCanvas/Controls/TruckControls",
            "CraneControls": "@ControlCanvas/Controls/CraneControls",
            "LifterControls": "@ControlCanvas/Controls/LifterControls",
            "DiggerControls": "@ControlCanvas/Controls/DiggerControls",
            "PauseDialouge": "@Dialogs/PauseDialog", "TimeUpDialouge": "@Dialogs/TimeUpDialog",
            "Loading": "@Dialogs/Loading", "NoCashimage": "@Dialogs/TimeUpDialog/Panel/NoCash",
            "TimeText": "@HUD/TopBar/Time", "Controls": "@ControlCanvas/Controls"}]},
        {"name": "FreeMode", "components": [
            {"type": "FreeModeScript", "PlayerControls": "@ControlCanvas/OnFoot", "VehicleControls": "@ControlCanvas/Controls",
             "Cam1": "@Cam1", "Cam2": "@Cam2", "Player": "@Worker", "Dialouge": "@Dialogs/DriveDialog",
             "CashText": "@HUD/TopBar/CashPanel/Cash"},
            {"type": "VehicleManager"}]},
        {"name": "SoundManager", "components": [{"type": "AudioSource", "playOnAwake": False},
            {"type": "SoundManager", "failedClip": "synth/fail_sting", "pausedClip": "synth/pause", "completeClip": "synth/win_jingle"}]},
        {"name": "SiteAmbience", "components": [{"type": "AudioSource", "clip": "synth/ambience_site", "loop": True, "volume": 0.35, "group": "ambience"}]},
        {"name": "Music", "components": [{"type": "AudioSource", "clip": "synth/music_driving", "loop": True, "volume": 0.35, "group": "music"}]},
        site,
        {"name": "ChosenVehicles", "active": False, "children": [o for o, _ in chosen]},
        {"name": "Parked", "children": parked},
        {"template": "garage/site_worker", "name": "Worker", "position": [0, 0, 0],
         "set": {"@": {"SiteWalker": {"controls": "@ControlCanvas/OnFoot"}}}},
        {"template": "garage/free_roam_play", "name": "Play", "position": [-30, 0, -30]},
        hud(), control_canvas(), dialogs(), pause_canvas()]
    return {"scene": "FreeMode", "objects": objs}

def hud():
    return {"name": "HUD", "components": [{"type": "Canvas", "sortOrder": 0}], "children": [
        {"name": "TopBar", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "size": [0, 110]},
         "components": [{"type": "Image", "color": "#1f2a36c8", "raycastTarget": False}], "children": [
            text("Title", {"anchor": [0, 0.5], "pivot": [0, 0.5], "anchoredPosition": [40, 0], "size": [480, 80]},
                 "FREE ROAM", 54, "#f2b705", "left"),
            text("Time", {"anchor": [0.5, 0.5], "size": [420, 90]}, "", 68),
            {"name": "CashPanel", "rect": {"anchor": [1, 0.5], "pivot": [1, 0.5], "anchoredPosition": [-200, 0], "size": [380, 84]},
             "components": [{"type": "Image", "color": "#2c3a4a", "style": "rounded", "raycastTarget": False}], "children": [
                text("Caption", {"anchor": [0, 0.5], "pivot": [0, 0.5], "anchoredPosition": [24, 0], "size": [120, 60]}, "CASH", 34, "#f2b705", "left"),
                text("Cash", {"anchor": [1, 0.5], "pivot": [1, 0.5], "anchoredPosition": [-24, 0], "size": [220, 60]}, "", 44, "#ffffff", "right")]}]}]}

# The sliders stand higher than the template lays them, so the hint under each clears the pedals.
SLIDERS_RAISED = {"@" + path: {"RectTransform": {"anchoredPosition": [x, 370]}} for path, x in [
    ("TruckControls/Bed", -40), ("TruckControls/Tailgate", -190), ("CraneControls/Boom", -40),
    ("CraneControls/Arm", -190), ("CraneControls/Hand", -340), ("CraneControls/Slew", -490),
    ("LifterControls/Forks", -40), ("DiggerControls/Tipper", -40), ("DiggerControls/Gate", -190)]}

def control_canvas():
    sliders = {"slider1": "TruckControls/Bed", "slider2": "TruckControls/Tailgate", "slider3": "CraneControls/Boom",
               "slider4": "CraneControls/Arm", "slider5": "CraneControls/Hand", "slider6": "CraneControls/Slew",
               "slider7": "LifterControls/Forks", "slider8": "DiggerControls/Tipper", "slider9": "DiggerControls/Gate"}
    return {"name": "ControlCanvas",
            "components": [{"type": "Canvas", "sortOrder": 1},
                           dict({"type": "SliderHandler"}, **{k: "@ControlCanvas/Controls/" + v for k, v in sliders.items()}),
                           {"type": "ControlHints"}],
            "children": [
                {"template": "mission/drive_controls", "name": "Controls", "active": False,
                 "set": dict({"@ParkingBar": {"active": False}, "@JobBar": {"active": False}}, **SLIDERS_RAISED)},
                {"name": "OnFoot", "rect": FULL, "children": [
                    text("Help", {"anchor": [0.5, 1], "pivot": [0.5, 1], "anchoredPosition": [0, -120], "size": [1400, 50]},
                         "Walk up to a machine to drive it", 32),
                    walk_button("Walk", [1, [-40, 40]], "Throttle", 1, "WALK"),
                    walk_button("Back", [1, [-250, 40]], "Throttle", -1, "BACK"),
                    walk_button("TurnLeft", [0, [40, 40]], "Steer", -1, "<"),
                    walk_button("TurnRight", [0, [250, 40]], "Steer", 1, ">")]}]}

def dialogs():
    dim = {"type": "Image", "color": "#000000b0"}
    panel_img = {"type": "Image", "color": "#2c3a4a", "style": "rounded", "cornerRadius": 36}
    top = lambda y, w, h: {"anchor": [0.5, 1], "pivot": [0.5, 1], "anchoredPosition": [0, y], "size": [w, h]}
    bottom = lambda x, y, w, h: {"anchor": [0.5, 0], "pivot": [0.5, 0], "anchoredPosition": [x, y], "size": [w, h]}
    drive = {"name": "DriveDialog", "active": False,
             "rect": {"anchor": [0.5, 0], "pivot": [0.5, 0], "anchoredPosition": [0, 260], "size": [900, 420]},
             "children": [{"name": "Panel", "rect": FULL, "components": [panel_img], "children": [
                 text("Caption", top(-26, 800, 50), "DRIVE THIS MACHINE?", 36, "#f2b705"),
                 text("Name", top(-80, 800, 90), "", 64),
                 {"name": "Price", "rect": top(-176, 600, 70), "children": [
                     text("Caption", {"anchor": [0, 0.5], "pivot": [0, 0.5], "anchoredPosition": [0, 0], "size": [300, 70]}, "PRICE", 40, "#f2b705", "right"),
                     text("Value", {"anchor": [1, 0.5], "pivot": [1, 0.5], "anchoredPosition": [0, 0], "size": [280, 70]}, "", 48, "#ffffff", "left")]},
                 during_play(button("Drive", bottom(-200, 36, 340, 110), "#f2b705", "DRIVE", "#1f2a36", 44,
                        [call("@FreeMode", "FreeModeScript.SelectVehicle"), call("@Dialogs", "PanelSwitch.Hide", "@Dialogs/DriveDialog")])),
                 button("Video", bottom(200, 36, 340, 110), "#4caf50", "WATCH VIDEO", "#ffffff", 38,
                        [call("@GameManager", "GamePlayScriptFreeMode.ShowRewardedAd")])]}]}
    timeup = {"name": "TimeUpDialog", "active": False, "rect": FULL, "components": [dim], "children": [
        {"name": "Panel", "rect": {"anchor": [0.5, 0.5], "size": [1100, 640]}, "components": [panel_img], "children": [
            text("Title", top(-40, 1000, 110), "TIME IS UP", 76, "#f2b705"),
            text("Message", top(-170, 960, 70), "Buy 10 more minutes on the site", 44),
            button("CashButton", bottom(0, 190, 620, 110), "#f2b705", "+10 MIN  500 CASH", "#1f2a36", 42,
                   [call("@GameManager", "GamePlayScriptFreeMode.Add10Minutes")]),
            button("Restart", bottom(-230, 50, 420, 100), "#3a4a5c", "RESTART", "#ffffff", 44,
                   [call("@GameManager", "GamePlayScriptFreeMode.RestartClicked")]),
            button("Home", bottom(230, 50, 420, 100), "#3a4a5c", "HOME", "#ffffff", 44,
                   [call("@GameManager", "GamePlayScriptFreeMode.HomeClicked")]),
            {"name": "NoCash", "active": False, "rect": {"anchor": [0.5, 0.55], "size": [760, 130]},
             "components": [{"type": "Image", "color": "#b71c1cf0", "style": "rounded", "raycastTarget": False}],
             "children": [text("Label", FULL, "NOT ENOUGH CASH", 56)]}]}]}
    pause = {"template": "mission/pause_dialog", "name": "PauseDialog", "active": False, "set": {
        "@Panel/Resume": {"Button": {"back": True, "onClick": [call("@GameManager", "GamePlayScriptFreeMode.ResumeGame"),
                                                 call("@Dialogs/PauseDialog", "PauseScript.ResumeGame")]}},
        "@Panel/Restart": {"Button": {"onClick": [call("@GameManager", "GamePlayScriptFreeMode.RestartClicked")]}},
        "@Panel/Home": {"Button": {"onClick": [call("@GameManager", "GamePlayScriptFreeMode.HomeClicked")]}}}}
    return {"name": "Dialogs", "components": [{"type": "Canvas", "sortOrder": 2}, {"type": "PanelSwitch"}],
            "children": [drive, timeup, pause, {"template": "mission/loading_cover", "name": "Loading", "active": False}]}

# The pause button sits above every dialog and shows exactly while a pause is accepted;
# PauseKeys presses it for Escape, the back button and a lost focus.
def pause_canvas():
    pause = button("PauseButton", {"anchor": [1, 1], "pivot": [1, 1], "anchoredPosition": [-40, -14], "size": [130, 82]},
                   "#f2b705", "II", "#1f2a36", 48,
                   [call("@GameManager", "GamePlayScriptFreeMode.pausebuttonclicked"),
                    call("@Dialogs/PauseDialog", "PauseScript.ShowPauseDialouge")])
    pause["active"] = False
    return {"name": "PauseCanvas",
            "components": [{"type": "Canvas", "sortOrder": 3},
                           {"type": "PauseKeys", "PauseButton": "@PauseCanvas/PauseButton",
                            "ResumeButton": "@Dialogs/PauseDialog/Panel/Resume", "Dialog": "@Dialogs/PauseDialog",
                            "Blockers": ["@Dialogs/Loading"]}],
            "children": [pause]}

open(ROOT + '/scenes/FreeMode.json', 'w').write(fmt.dump(build()))
