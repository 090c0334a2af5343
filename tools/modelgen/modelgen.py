#!/usr/bin/env python3
"""Makes every model of Patrol City: low-poly, flat-shaded, one colour per material.

    tools/modelgen/modelgen.py [OUTPUT_DIR]      (default: content/models)

Sizes and colours follow the look reference of the project: a person is 1.8 m tall, a car
4.5 m long, one unit is one metre, Y is up and every model faces +Z with its base at y = 0
(the water line for boats). Wheels and rotors are nodes of their own ("Wheel...", "Rotor..."),
so the game can turn them. The output is deterministic: running it twice writes the same bytes.
An artist may replace any file with a Blender export of the same name.
"""

import math
import os
import sys

from gltf_writer import Material, Node, write_glb

# The palette.
POLICE = Material("Police", "#1E4FA0")
WHITE = Material("White", "#F4F6F8")
BLACK = Material("Black", "#1A1C20")
TRIM = Material("Trim", "#2B2E34")
TYRE = Material("Tyre", "#202226")
RIM = Material("Rim", "#B8BCC4")
GLASS = Material("Glass", "#5B7690")
HEADLIGHT = Material("Headlight", "#FFF4D0", glow=1.0)
TAILLIGHT = Material("Taillight", "#C0182A", glow=0.8)
LAMP_RED = Material("LampRed", "#E0243A", glow=0.4)
LAMP_BLUE = Material("LampBlue", "#2A6CF0", glow=0.4)
GANG = Material("Gang", "#7A1E2B")
GREY = Material("Grey", "#6A6E76")
OLIVE = Material("Olive", "#5C6B3A")
KHAKI = Material("Khaki", "#A89A6A")
GOLD = Material("Gold", "#F2B705", glow=0.25)
YELLOW_GLOW = Material("Checkpoint", "#FFD23F", glow=1.0)
SKIN = [Material("Skin", "#E0B48C"), Material("SkinTan", "#B07A52"), Material("SkinDark", "#6B4A33")]
CIVIL = [Material("Sand", "#C9B79C"), Material("Steel", "#8FA3B8"), Material("Rust", "#B56B45"),
         Material("Moss", "#6E8B5E"), Material("Stone", "#D9D4CC")]
HAIR = Material("Hair", "#2A1E16")
TRUNK = Material("Trunk", "#6B4A2E")
LEAF = Material("Leaf", "#5E8C4A")
LEAF_DARK = Material("LeafDark", "#3F6B35")
POLE = Material("Pole", "#5F646C")
STREET_LAMP = Material("StreetLamp", "#FFF1C0", glow=0.6)
FOAM = Material("Foam", "#EAF4FA", alpha=0.75)
HULL_RED = Material("Antifouling", "#9E2A2A")
DOG_COAT = Material("Coat", "#9A6A3A")
DOG_SADDLE = Material("Saddle", "#2A2420")
# The bodywork a player paints in the garage: white, so the renderer's colour shows as chosen.
PAINT = Material("Paint", "#FFFFFF")
# The officer's uniform jacket takes the paint too; unpainted it keeps the police blue.
UNIFORM_PAINT = Material("Paint", "#1E4FA0")
# The jeep's and the helicopter's bodywork: the garage's paint, police blue unpainted.
LIVERY_PAINT = Material("Paint", "#1E4FA0")


def quat_x(deg):
    a = math.radians(deg) / 2
    return (math.sin(a), 0.0, 0.0, math.cos(a))


# ---- wheels -------------------------------------------------------------------------------

def wheel(parent, name, at, radius, width, paint=RIM):
    """A wheel node centred on its axle (along x), so turning it about x rolls it."""
    w = parent.child(name, at)
    w.cylinder(TYRE, (0, 0, 0), radius, width, "x", 12)
    w.cylinder(paint, (0, 0, 0), radius * 0.55, width + 0.02, "x", 6)
    # A spoke bar so a turning wheel shows that it turns.
    w.box(TRIM, (0, 0, 0), (width + 0.03, radius * 1.1, radius * 0.18))
    return w


# ---- people -------------------------------------------------------------------------------

def person(name, shirt, trousers, skin, shoes=BLACK, hat=None, hat_colour=None, width=0.5,
           height=1.8, skirt=False, vest=None, hair=True):
    s = height / 1.8
    root = Node(name)
    hip = 0.9 * s
    half = width / 2
    for side, label in ((-1, "LegL"), (1, "LegR")):
        leg = root.child(label, (side * half * 0.42, hip, 0))
        leg.box(trousers, (0, -0.42 * s, 0), (0.17, 0.84 * s, 0.2))
        leg.box(shoes, (0, -0.86 * s, 0.04), (0.18, 0.08 * s, 0.28))
    if skirt:
        root.tapered(trousers, hip - 0.35 * s, hip + 0.05, (-half * 0.95, half * 0.95, -0.18, 0.18),
                     (-half * 0.7, half * 0.7, -0.13, 0.13))
    torso = root.child("Torso", (0, hip, 0))
    torso.tapered(shirt, 0.0, 0.58 * s, (-half * 0.78, half * 0.78, -0.12, 0.12), (-half, half, -0.14, 0.14))
    if vest is not None:
        torso.tapered(vest, 0.18 * s, 0.56 * s, (-half * 0.84, half * 0.84, -0.145, 0.145),
                      (-half * 0.96, half * 0.96, -0.155, 0.155))
    torso.box(BLACK, (0, 0.03, 0), (width * 0.8, 0.06, 0.26))  # belt
    for side, label in ((-1, "ArmL"), (1, "ArmR")):
        arm = root.child(label, (side * (half + 0.06), hip + 0.55 * s, 0))
        arm.box(shirt, (0, -0.25 * s, 0), (0.12, 0.5 * s, 0.14))
        arm.box(skin, (0, -0.56 * s, 0), (0.1, 0.12 * s, 0.11))
    head = root.child("Head", (0, hip + 0.6 * s, 0))
    head.box(skin, (0, 0.04, 0), (0.1, 0.08, 0.1))  # neck
    head.box(skin, (0, 0.19, 0.01), (0.22, 0.25, 0.24))
    if hair:
        head.box(HAIR, (0, 0.3, -0.02), (0.235, 0.06, 0.24))
    if hat == "cap":
        head.box(hat_colour, (0, 0.34, -0.01), (0.25, 0.07, 0.26))
        head.box(hat_colour, (0, 0.315, 0.16), (0.22, 0.025, 0.1))
        head.box(WHITE, (0, 0.335, 0.125), (0.06, 0.04, 0.02))  # badge
    elif hat == "helmet":
        head.ball(hat_colour, (0, 0.27, 0), 0.16, 4, 8, (1.0, 0.75, 1.1))
    elif hat == "beanie":
        head.box(hat_colour, (0, 0.33, -0.01), (0.245, 0.09, 0.25))
    return root


def police_officer():
    root = person("PoliceOfficer", UNIFORM_PAINT, Material("Navy", "#1A2340"), SKIN[0], hat="cap",
                  hat_colour=POLICE)
    root.children[2].box(WHITE, (0.09, 0.45, 0.145), (0.07, 0.07, 0.02))  # badge on the chest
    return root


# The five officers a player can choose, each told apart at a glance: build, skin, hair and what
# they wear on their head. Every jacket takes the paint chosen in the garage.
OFFICERS = [
    # name, skin, height, width, hat, extra
    ("OfficerReyes", 1, 1.8, 0.5, "cap", None),
    ("OfficerChen", 0, 1.74, 0.46, "helmet", None),
    ("SergeantOkafor", 2, 1.88, 0.58, "cap", "stripes"),
    ("DetectiveNovak", 0, 1.82, 0.5, None, "tie"),
    ("CaptainSilva", 1, 1.84, 0.54, "cap", "captain"),
]


def officer(i):
    name, skin, height, width, hat, extra = OFFICERS[i]
    navy = Material("Navy", "#1A2340")
    trousers = Material("Slate", "#3A3F47") if extra == "tie" else navy
    root = person(name, UNIFORM_PAINT, trousers, SKIN[skin], hat=hat,
                  hat_colour=WHITE if hat == "helmet" else (BLACK if extra == "captain" else POLICE),
                  height=height, width=width, hair=hat != "helmet")
    torso = next(c for c in root.children if c.name == "Torso")
    s = height / 1.8
    torso.box(WHITE, (0.09 * width / 0.5, 0.45 * s, 0.145), (0.07, 0.07, 0.02))  # badge
    if extra == "stripes":
        for side in (-1, 1):
            arm = next(c for c in root.children if c.name == ("ArmL" if side < 0 else "ArmR"))
            for k in range(3):
                arm.box(GOLD, (side * 0.005, -0.12 * s - 0.04 * k, 0.0), (0.13, 0.02, 0.15))
    elif extra == "tie":
        torso.box(WHITE, (0, 0.5 * s, 0.125), (0.12, 0.12, 0.02))   # shirt collar
        torso.box(GANG, (0, 0.38 * s, 0.135), (0.05, 0.22 * s, 0.02))  # tie
    elif extra == "captain":
        head = next(c for c in root.children if c.name == "Head")
        head.box(GOLD, (0, 0.335, 0.0), (0.255, 0.025, 0.265))  # the cap's gold band
        for side in (-1, 1):
            torso.box(GOLD, (side * width * 0.4, 0.57 * s, 0), (0.12, 0.03, 0.16))  # epaulettes
    return root


def gang_member():
    return person("GangMember", GANG, BLACK, SKIN[1], shoes=GREY, hat="beanie", hat_colour=BLACK, width=0.54)


def civilian(i):
    shirts = [CIVIL[1], CIVIL[2], CIVIL[3]]
    trousers = [CIVIL[0], Material("Denim", "#3E5270"), CIVIL[4]]
    return person("Civilian%d" % (i + 1), shirts[i], trousers[i], SKIN[i % 3],
                  height=[1.8, 1.86, 1.7][i], width=[0.5, 0.46, 0.48][i], skirt=(i == 2))


def soldier():
    return person("Soldier", OLIVE, OLIVE, SKIN[1], shoes=BLACK, hat="helmet", hat_colour=OLIVE, vest=KHAKI,
                  width=0.54, hair=False)


# ---- vehicles -----------------------------------------------------------------------------

def light_bar(node, y, z, width):
    node.box(TRIM, (0, y, z), (width, 0.06, 0.24))
    node.box(LAMP_RED, (-width * 0.28, y + 0.07, z), (width * 0.42, 0.09, 0.2))
    node.box(LAMP_BLUE, (width * 0.28, y + 0.07, z), (width * 0.42, 0.09, 0.2))


def car_body(name, paint, kind="sedan", police=False, stripe=None):
    root = Node(name)
    body = root.child("Body")
    length, width = 4.5, 1.8
    hz, hx = length / 2, width / 2
    # Lower body with a sloped nose and tail.
    body.tapered(paint, 0.28, 0.62, (-hx, hx, -hz, hz), (-hx, hx, -hz + 0.05, hz - 0.05))
    body.tapered(paint, 0.62, 0.86, (-hx, hx, -hz + 0.05, hz - 0.05), (-hx + 0.05, hx - 0.05, -hz + 0.25, hz - 0.45))
    if police:
        body.box(WHITE, (0, 0.6, -0.1), (width + 0.02, 0.26, 2.2))  # white doors
    if stripe is not None:
        body.box(stripe, (0, 0.55, 0), (width + 0.02, 0.1, length - 0.3))
    if kind == "van":
        cabin = ((-hx + 0.06, hx - 0.06, -hz + 0.15, hz - 1.2), (-hx + 0.12, hx - 0.12, -hz + 0.2, hz - 1.45), 1.95)
    elif kind == "hatch":
        cabin = ((-hx + 0.1, hx - 0.1, -hz + 0.45, 0.9), (-hx + 0.2, hx - 0.2, -hz + 0.55, 0.35), 1.45)
    elif kind == "pickup":
        cabin = ((-hx + 0.1, hx - 0.1, -0.5, 0.9), (-hx + 0.2, hx - 0.2, -0.45, 0.4), 1.5)
    else:
        cabin = ((-hx + 0.1, hx - 0.1, -1.3, 0.9), (-hx + 0.2, hx - 0.2, -1.0, 0.4), 1.45)
    bottom, top, roof_y = cabin
    body.tapered(GLASS, 0.86, roof_y - 0.06, bottom, top)
    # Pillars and roof in the paint, so the glass reads as windows.
    body.tapered(paint, roof_y - 0.07, roof_y, (top[0] - 0.01, top[1] + 0.01, top[2] - 0.01, top[3] + 0.01),
                 (top[0] + 0.02, top[1] - 0.02, top[2] + 0.02, top[3] - 0.02))
    mid = (bottom[2] + bottom[3]) / 2
    body.box(paint, (0, (0.86 + roof_y) / 2, mid), (bottom[1] - bottom[0] + 0.02, roof_y - 0.86, 0.08))
    if kind == "pickup":
        body.box(TRIM, (0, 0.88, -1.5), (width - 0.2, 0.04, 1.4))  # the open bed
    body.box(BLACK, (0, 0.38, hz + 0.02), (width - 0.1, 0.16, 0.1))   # bumpers
    body.box(BLACK, (0, 0.38, -hz - 0.02), (width - 0.1, 0.16, 0.1))
    for side in (-1, 1):
        body.box(HEADLIGHT, (side * 0.62, 0.66, hz - 0.02), (0.34, 0.12, 0.06))
        body.box(TAILLIGHT, (side * 0.65, 0.68, -hz + 0.02), (0.3, 0.12, 0.06))
    if police:
        light_bar(body, roof_y, (top[2] + top[3]) / 2, 1.1)
    r = 0.325
    for label, x, z in (("WheelFL", -0.82, 1.42), ("WheelFR", 0.82, 1.42), ("WheelRL", -0.82, -1.42),
                        ("WheelRR", 0.82, -1.42)):
        wheel(root, label, (x, r, z), r, 0.22)
    return root


def jeep():
    root = Node("Jeep")
    body = root.child("Body")
    hx, hz = 0.95, 2.1
    body.box(LIVERY_PAINT, (0, 0.85, 0), (1.9, 0.7, 4.2))
    body.box(WHITE, (0, 0.95, -0.2), (1.92, 0.22, 2.6))
    body.tapered(GLASS, 1.2, 1.78, (-hx + 0.08, hx - 0.08, -1.8, 0.7), (-hx + 0.12, hx - 0.12, -1.75, 0.45))
    body.box(LIVERY_PAINT, (0, 1.84, -0.65), (1.78, 0.12, 2.3))  # hard top
    body.box(BLACK, (0, 0.55, hz + 0.08), (1.95, 0.3, 0.18))
    body.box(BLACK, (0, 0.55, -hz - 0.08), (1.95, 0.3, 0.18))
    body.box(TRIM, (0, 0.95, hz + 0.02), (1.2, 0.35, 0.04))  # grille
    for side in (-1, 1):
        body.box(HEADLIGHT, (side * 0.72, 1.0, hz + 0.03), (0.26, 0.2, 0.05))
        body.box(TAILLIGHT, (side * 0.8, 1.0, -hz - 0.02), (0.2, 0.2, 0.05))
        body.box(BLACK, (side * 0.97, 0.72, 1.45), (0.08, 0.1, 1.0))  # wheel arches
        body.box(BLACK, (side * 0.97, 0.72, -1.45), (0.08, 0.1, 1.0))
    light_bar(body, 1.9, -0.2, 1.2)
    spare = body.child("Spare", (0, 1.0, -hz - 0.11))
    spare.cylinder(TYRE, (0, 0, 0), 0.36, 0.22, "z", 12)
    r = 0.4
    for label, x, z in (("WheelFL", -0.88, 1.45), ("WheelFR", 0.88, 1.45), ("WheelRL", -0.88, -1.45),
                        ("WheelRR", 0.88, -1.45)):
        wheel(root, label, (x, r, z), r, 0.3)
    return root


def bus():
    root = Node("Bus")
    body = root.child("Body")
    body.box(CIVIL[4], (0, 1.75, 0), (2.5, 2.9, 12))
    body.box(GLASS, (0, 2.25, 0.2), (2.52, 0.9, 10.6))
    body.box(GLASS, (0, 2.0, 5.98), (2.2, 1.5, 0.08))
    body.box(Material("BusStripe", "#B56B45"), (0, 1.2, 0), (2.52, 0.25, 12.02))
    body.box(BLACK, (0, 0.45, 6.02), (2.4, 0.3, 0.1))
    for side in (-1, 1):
        body.box(HEADLIGHT, (side * 0.9, 0.8, 6.02), (0.3, 0.16, 0.06))
    r = 0.5
    for label, x, z in (("WheelFL", -1.1, 4.2), ("WheelFR", 1.1, 4.2), ("WheelRL", -1.1, -3.6),
                        ("WheelRR", 1.1, -3.6)):
        wheel(root, label, (x, r, z), r, 0.3)
    return root


def bike_common(frame, root, handlebar_z=0.52, handlebar_y=1.06):
    """What every bike shares where the game relies on it: the wheels (WheelFront at z 0.75,
    WheelRear at z -0.72, diameter 0.65), the seat about 0.9 m up over z -0.32 where the rider
    sits, and the bar his hands hold near z 0.52, 1.06 m up."""
    r = 0.325
    frame.box(BLACK, (0, handlebar_y, handlebar_z), (0.7, 0.05, 0.05))  # handlebar
    frame.box(LAMP_BLUE, (-0.12, 1.0, -0.95), (0.08, 0.08, 0.08))
    frame.box(LAMP_RED, (0.12, 1.0, -0.95), (0.08, 0.08, 0.08))
    wheel(root, "WheelFront", (0, r, 0.75), r, 0.14)
    wheel(root, "WheelRear", (0, r, -0.72), r, 0.16)


def bike(variant=0):
    """The five police bikes, one build each; their bodywork is the paint."""
    root = Node("Bike")
    frame = root.child("Frame")
    if variant == 0:
        # Patrol 250: a light commuter, upright, with a small nose fairing and a top box.
        frame.box(GREY, (0, 0.46, -0.05), (0.26, 0.28, 0.5))            # small engine
        frame.box(TRIM, (0.12, 0.3, -0.4), (0.08, 0.08, 0.6))           # exhaust
        frame.tapered(PAINT, 0.7, 0.9, (-0.15, 0.15, -0.05, 0.4), (-0.12, 0.12, 0.0, 0.34))  # tank
        frame.box(BLACK, (0, 0.86, -0.35), (0.28, 0.1, 0.55))           # seat
        frame.tapered(PAINT, 0.66, 0.8, (-0.15, 0.15, -0.95, -0.55), (-0.12, 0.12, -0.9, -0.6))  # tail
        frame.box(PAINT, (0, 1.0, -0.82), (0.38, 0.3, 0.32))            # top box
        frame.box(WHITE, (0, 1.0, -0.82), (0.39, 0.06, 0.33))           # its police band
        frame.box(TAILLIGHT, (0, 0.76, -0.96), (0.14, 0.06, 0.04))
        frame.box(GREY, (0, 0.72, 0.62), (0.08, 0.7, 0.07))             # fork
        frame.tapered(PAINT, 0.82, 1.04, (-0.17, 0.17, 0.6, 0.74), (-0.12, 0.12, 0.58, 0.66))  # nose
        frame.box(HEADLIGHT, (0, 0.93, 0.75), (0.12, 0.1, 0.04))
        frame.box(PAINT, (0, 0.62, 0.75), (0.12, 0.04, 0.36))           # front mudguard
        bike_common(frame, root)
    elif variant == 1:
        # Interceptor 400: a naked street bike, a round lamp and a bare frame.
        frame.box(GREY, (0, 0.5, -0.02), (0.32, 0.36, 0.6))              # engine
        frame.box(TRIM, (0.13, 0.36, -0.5), (0.1, 0.1, 0.8))             # high exhaust
        frame.box(TRIM, (0, 0.74, 0.12), (0.08, 0.08, 0.9))              # frame rail
        frame.tapered(PAINT, 0.72, 0.98, (-0.2, 0.2, -0.08, 0.48), (-0.15, 0.15, -0.02, 0.4))  # big tank
        frame.box(BLACK, (0, 0.88, -0.36), (0.3, 0.1, 0.5))             # seat
        frame.tapered(PAINT, 0.72, 0.86, (-0.12, 0.12, -0.98, -0.6), (-0.06, 0.06, -1.0, -0.7))  # sharp tail
        frame.box(TAILLIGHT, (0, 0.82, -1.0), (0.1, 0.05, 0.04))
        frame.box(GREY, (0, 0.72, 0.64), (0.1, 0.72, 0.08))             # fork
        frame.cylinder(HEADLIGHT, (0, 0.98, 0.74), 0.1, 0.06, "z", 10)  # round lamp
        frame.cylinder(TRIM, (0, 0.98, 0.7), 0.12, 0.06, "z", 10)
        frame.box(PAINT, (0, 0.64, 0.76), (0.14, 0.04, 0.4))            # front mudguard
        frame.box(PAINT, (0, 0.55, -0.8), (0.16, 0.04, 0.3))            # hugger
        bike_common(frame, root)
    elif variant == 2:
        # Highway 650: a tourer, a tall screen and panniers either side.
        frame.box(GREY, (0, 0.5, -0.05), (0.34, 0.34, 0.7))
        frame.box(TRIM, (0.14, 0.3, -0.45), (0.1, 0.1, 0.7))
        frame.tapered(PAINT, 0.72, 0.96, (-0.2, 0.2, -0.05, 0.45), (-0.16, 0.16, 0.0, 0.38))  # tank
        frame.box(BLACK, (0, 0.88, -0.36), (0.34, 0.12, 0.6))            # wide seat
        frame.tapered(PAINT, 0.68, 0.84, (-0.18, 0.18, -1.0, -0.55), (-0.14, 0.14, -0.95, -0.6))  # tail
        for side in (-1, 1):
            frame.box(PAINT, (side * 0.3, 0.62, -0.62), (0.2, 0.36, 0.5))  # panniers
            frame.box(WHITE, (side * 0.405, 0.66, -0.62), (0.01, 0.08, 0.5))
        frame.box(TAILLIGHT, (0, 0.8, -1.0), (0.18, 0.06, 0.04))
        frame.box(GREY, (0, 0.72, 0.62), (0.1, 0.7, 0.08))
        frame.tapered(PAINT, 0.74, 1.12, (-0.3, 0.3, 0.56, 0.82), (-0.2, 0.2, 0.54, 0.7))  # wide fairing
        frame.tapered(GLASS, 1.12, 1.42, (-0.18, 0.18, 0.6, 0.66), (-0.14, 0.14, 0.5, 0.56))  # tall screen
        for side in (-1, 1):
            frame.box(HEADLIGHT, (side * 0.1, 0.95, 0.83), (0.12, 0.09, 0.04))
        frame.box(PAINT, (0, 0.64, 0.76), (0.14, 0.04, 0.4))
        bike_common(frame, root)
    elif variant == 3:
        # Pursuit 900: a sports bike, fully faired, low and long.
        frame.box(GREY, (0, 0.46, -0.05), (0.3, 0.3, 0.6))
        frame.box(TRIM, (0.1, 0.74, -0.9), (0.12, 0.1, 0.3))            # under-tail exhaust
        frame.tapered(PAINT, 0.3, 0.8, (-0.22, 0.22, -0.3, 0.6), (-0.2, 0.2, -0.2, 0.7))  # side fairing
        frame.tapered(PAINT, 0.8, 0.98, (-0.18, 0.18, -0.1, 0.45), (-0.13, 0.13, -0.05, 0.38))  # tank
        frame.box(BLACK, (0, 0.88, -0.34), (0.26, 0.08, 0.42))           # thin seat
        frame.tapered(PAINT, 0.8, 1.0, (-0.16, 0.16, -1.02, -0.52), (-0.05, 0.05, -1.05, -0.72))  # tail cowl
        frame.box(WHITE, (0, 0.55, 0.15), (0.46, 0.06, 0.6))             # police band
        frame.box(TAILLIGHT, (0, 0.9, -1.04), (0.12, 0.05, 0.04))
        frame.box(GREY, (0, 0.7, 0.64), (0.1, 0.66, 0.08))
        frame.tapered(PAINT, 0.8, 1.08, (-0.22, 0.22, 0.58, 0.9), (-0.12, 0.12, 0.55, 0.72))  # nose
        frame.tapered(GLASS, 1.08, 1.18, (-0.12, 0.12, 0.58, 0.66), (-0.1, 0.1, 0.52, 0.58))  # low screen
        for side in (-1, 1):
            frame.box(HEADLIGHT, (side * 0.08, 0.92, 0.9), (0.1, 0.06, 0.04))
        frame.box(PAINT, (0, 0.64, 0.76), (0.12, 0.04, 0.38))
        bike_common(frame, root)
    else:
        # Thunder 1200: a cruiser, a long low seat, a raked fork and chrome.
        frame.box(RIM, (0, 0.48, -0.05), (0.38, 0.4, 0.56))             # chrome V-twin
        for side in (-1, 1):
            frame.box(RIM, (side * 0.16, 0.28, -0.45), (0.08, 0.08, 0.9))  # twin pipes
        frame.tapered(PAINT, 0.7, 0.98, (-0.22, 0.22, -0.05, 0.5), (-0.17, 0.17, 0.02, 0.42))  # teardrop tank
        frame.box(BLACK, (0, 0.8, -0.32), (0.36, 0.12, 0.6))            # low seat
        frame.box(BLACK, (0, 0.94, -0.72), (0.24, 0.26, 0.06))          # backrest
        frame.tapered(PAINT, 0.58, 0.74, (-0.2, 0.2, -1.05, -0.5), (-0.18, 0.18, -1.0, -0.55))  # wide rear fender
        frame.box(TAILLIGHT, (0, 0.7, -1.06), (0.16, 0.06, 0.04))
        frame.hexahedron(RIM, [(-0.05, 0.4, 0.82), (0.05, 0.4, 0.82), (0.05, 0.4, 0.86), (-0.05, 0.4, 0.86),
                               (-0.05, 1.04, 0.5), (0.05, 1.04, 0.5), (0.05, 1.04, 0.56), (-0.05, 1.04, 0.56)])  # raked fork
        frame.cylinder(HEADLIGHT, (0, 0.98, 0.66), 0.12, 0.08, "z", 12)
        frame.cylinder(RIM, (0, 0.98, 0.62), 0.14, 0.08, "z", 12)
        frame.box(PAINT, (0, 0.66, 0.76), (0.2, 0.05, 0.5))             # deep front fender
        for side in (-1, 1):
            frame.box(RIM, (side * 0.24, 0.42, 0.3), (0.2, 0.03, 0.12))  # footboards
        bike_common(frame, root, handlebar_y=1.1)
    return root


def speed_boat():
    root = Node("SpeedBoat")
    hull = root.child("Hull")
    hx = 1.2
    # Hull: a flat stern, a pointed bow; the water line is y = 0.
    stern, bow = -3.5, 3.5
    pts = [(-hx * 0.8, -0.45, stern), (hx * 0.8, -0.45, stern), (0.05, -0.45, bow - 0.6), (-0.05, -0.45, bow - 0.6),
           (-hx, 0.75, stern), (hx, 0.75, stern), (0.05, 0.95, bow), (-0.05, 0.95, bow)]
    hull.hexahedron(WHITE, pts)
    hull.tapered(PAINT, 0.5, 0.78, (-hx - 0.01, hx + 0.01, stern - 0.01, 1.4), (-hx - 0.01, hx + 0.01, stern - 0.01, 1.4))
    hull.tapered(HULL_RED, -0.46, 0.05, (-hx * 0.8, hx * 0.8, stern - 0.005, 1.0), (-hx * 0.98, hx * 0.98, stern - 0.005, 1.6))
    hull.box(Material("Deck", "#C9C2B2"), (0, 0.8, -0.8), (2.2, 0.08, 5.2))
    hull.box(WHITE, (0, 1.15, 0.2), (1.3, 0.7, 1.0))                  # console
    hull.tapered(GLASS, 1.5, 1.75, (-0.7, 0.7, 0.55, 0.75), (-0.62, 0.62, 0.4, 0.55))  # windscreen
    hull.box(BLACK, (0, 1.02, -0.8), (1.4, 0.4, 0.6))                 # seat
    hull.box(TRIM, (0, 1.6, -0.2), (0.9, 0.06, 0.12))                 # lamp mount
    hull.box(GREY, (0, 0.55, stern - 0.3), (0.5, 0.9, 0.5))           # outboard
    hull.box(HEADLIGHT, (0, 0.92, bow - 0.15), (0.14, 0.08, 0.06))
    return root


def speed_boat_wake():
    """The foam a speed boat leaves while it makes way, trailing the stern and curling off the
    bow just above the water; drawn on its own, so the game shows it only while moving."""
    root = Node("SpeedBoatWake")
    wake = root.child("Wake")
    stern, bow = -3.5, 3.5
    y = 0.03
    below = (0, -10, 0)  # faces up
    wake.tri(FOAM, (-1.0, y, stern), (1.0, y, stern), (0.0, y, stern - 7.0), below)
    wake.tri(FOAM, (-1.1, y, stern + 0.2), (-0.6, y, stern), (-3.2, y, stern - 6.0), below)
    wake.tri(FOAM, (0.6, y, stern), (1.1, y, stern + 0.2), (3.2, y, stern - 6.0), below)
    for side in (-1, 1):
        wake.tri(FOAM, (side * 0.3, y, bow - 0.7), (side * 1.3, y, bow - 2.8), (side * 1.6, y, bow - 2.2), below)
    return root


def helicopter(name="Helicopter", paint=LIVERY_PAINT, band=WHITE, lamps=(LAMP_RED, LAMP_BLUE)):
    root = Node(name)
    body = root.child("Body")
    body.ball(paint, (0, 1.55, 1.0), 1.0, 5, 10, (1.05, 1.0, 1.9))
    body.ball(GLASS, (0, 1.75, 2.2), 0.75, 4, 8, (1.15, 0.85, 1.0))
    body.box(band, (0, 1.3, 0.6), (2.12, 0.3, 2.4))
    body.tapered(paint, 1.45, 1.95, (-0.35, 0.35, -6.2, -0.6), (-0.15, 0.15, -6.2, -0.6))  # tail boom
    body.tapered(paint, 1.7, 3.0, (-0.06, 0.06, -6.5, -5.7), (-0.06, 0.06, -6.6, -6.2))   # fin
    body.box(paint, (0, 1.8, -5.8), (1.6, 0.06, 0.4))  # stabiliser
    body.box(TRIM, (0, 2.62, 0.9), (0.5, 0.35, 1.2))    # engine cowling
    for side in (-1, 1):
        body.box(TRIM, (side * 0.85, 0.08, 0.9), (0.1, 0.1, 3.6))         # skids
        body.box(TRIM, (side * 0.75, 0.35, 1.8), (0.08, 0.55, 0.08))
        body.box(TRIM, (side * 0.75, 0.35, 0.0), (0.08, 0.55, 0.08))
    body.box(lamps[0], (-0.3, 0.58, 1.0), (0.2, 0.1, 0.2))
    body.box(lamps[1], (0.3, 0.58, 1.0), (0.2, 0.1, 0.2))
    rotor = root.child("RotorMain", (0, 2.95, 0.9))
    rotor.cylinder(TRIM, (0, 0, 0), 0.18, 0.2, "y", 8)
    for k in range(4):
        a = k * math.pi / 2
        cx, cz = math.sin(a) * 2.5, math.cos(a) * 2.5
        if k % 2 == 0:
            rotor.box(BLACK, (cx, 0.05, cz), (0.3, 0.04, 5.0))
        else:
            rotor.box(BLACK, (cx, 0.05, cz), (5.0, 0.04, 0.3))
    tail = root.child("RotorTail", (0.14, 2.3, -6.3))
    tail.cylinder(TRIM, (0, 0, 0), 0.08, 0.1, "x", 6)
    tail.box(BLACK, (0.04, 0, 0), (0.04, 1.5, 0.14))
    tail.box(BLACK, (0.04, 0, 0), (0.04, 0.14, 1.5))
    return root


def police_dog():
    root = Node("PoliceDog")
    body = root.child("Body")
    body.tapered(PAINT, 0.42, 0.68, (-0.14, 0.14, -0.4, 0.32), (-0.15, 0.15, -0.42, 0.36))
    body.box(DOG_SADDLE, (0, 0.67, -0.05), (0.27, 0.06, 0.55))
    body.box(POLICE, (0, 0.56, 0.16), (0.31, 0.2, 0.16))  # harness
    body.box(WHITE, (0.16, 0.56, 0.16), (0.01, 0.06, 0.1))
    head = root.child("Head", (0, 0.7, 0.38))
    head.box(PAINT, (0, 0.02, 0.02), (0.12, 0.2, 0.14))  # neck
    head.box(PAINT, (0, 0.14, 0.1), (0.2, 0.17, 0.2))
    head.box(DOG_SADDLE, (0, 0.1, 0.26), (0.11, 0.09, 0.16))  # snout
    head.box(BLACK, (0, 0.13, 0.345), (0.05, 0.04, 0.02))
    for side in (-1, 1):
        head.tapered(DOG_SADDLE, 0.22, 0.34, (side * 0.09 - 0.035, side * 0.09 + 0.035, 0.04, 0.1),
                     (side * 0.09 - 0.01, side * 0.09 + 0.01, 0.06, 0.08))
    for label, x, z in (("LegFL", -0.09, 0.25), ("LegFR", 0.09, 0.25), ("LegRL", -0.09, -0.32), ("LegRR", 0.09, -0.32)):
        leg = root.child(label, (x, 0.45, z))
        leg.box(PAINT, (0, -0.22, 0), (0.07, 0.46, 0.08))
        leg.box(DOG_SADDLE, (0, -0.43, 0.02), (0.075, 0.04, 0.1))
    tail = root.child("Tail", (0, 0.6, -0.42))
    tail.tapered(PAINT, -0.3, 0.02, (-0.03, 0.03, -0.22, -0.12), (-0.04, 0.04, -0.05, 0.04))
    return root


# ---- small things -------------------------------------------------------------------------

def pistol():
    root = Node("Pistol")
    root.box(BLACK, (0, 0.05, 0.04), (0.04, 0.05, 0.2))
    root.box(TRIM, (0, -0.02, -0.02), (0.035, 0.11, 0.05))
    return root


def rifle():
    root = Node("Rifle")
    root.box(BLACK, (0, 0.05, 0.15), (0.05, 0.08, 0.5))
    root.box(TRIM, (0, 0.05, 0.55), (0.025, 0.025, 0.35))
    root.box(Material("Wood", "#6B4A2E"), (0, 0.02, -0.25), (0.05, 0.1, 0.32))
    root.box(BLACK, (0, -0.05, 0.2), (0.04, 0.14, 0.06))  # magazine
    return root


# The long guns hold the rifle's layout: the grip at the origin, the muzzle towards +Z, the
# stock towards -Z, in gunmetal with wood or olive parts, about a metre long.
GUN_WOOD = Material("Wood", "#6B4A2E")
GUNMETAL = Material("Gunmetal", "#3A3D42")


def shotgun():
    """A pump shotgun: a long barrel over its magazine tube, the pump on it, a wooden stock."""
    root = Node("Shotgun")
    root.box(BLACK, (0, 0.05, 0.08), (0.05, 0.08, 0.3))                   # receiver
    root.cylinder(TRIM, (0, 0.075, 0.5), 0.016, 0.6, "z", 8)              # barrel
    root.cylinder(GUNMETAL, (0, 0.038, 0.42), 0.015, 0.44, "z", 8)        # magazine tube
    root.box(GUN_WOOD, (0, 0.04, 0.42), (0.055, 0.05, 0.2))               # pump
    root.box(TRIM, (0, 0.095, 0.78), (0.012, 0.02, 0.02))                 # bead sight
    root.box(BLACK, (0, -0.03, 0.02), (0.04, 0.1, 0.05))                  # grip
    root.tapered(GUN_WOOD, -0.06, 0.08, (-0.025, 0.025, -0.36, -0.06), (-0.025, 0.025, -0.36, -0.04))  # stock
    return root


def machine_gun():
    """A belt-fed machine gun: a boxy receiver, a shrouded barrel on a bipod, the ammunition box
    on its side and the belt running into the feed."""
    root = Node("MachineGun")
    root.box(BLACK, (0, 0.05, 0.14), (0.07, 0.11, 0.44))                  # receiver
    root.box(GUNMETAL, (0, 0.115, 0.12), (0.075, 0.02, 0.3))              # feed cover
    root.cylinder(GUNMETAL, (0, 0.065, 0.5), 0.03, 0.34, "z", 8)          # barrel shroud
    root.cylinder(TRIM, (0, 0.065, 0.72), 0.014, 0.26, "z", 6)            # barrel
    root.box(TRIM, (0, 0.15, 0.32), (0.02, 0.05, 0.14))                   # carrying handle
    for side in (-1, 1):
        root.box(TRIM, (side * 0.04, -0.05, 0.62), (0.012, 0.2, 0.012))   # bipod legs
    root.box(OLIVE, (-0.1, 0.0, 0.12), (0.1, 0.12, 0.16))                 # ammunition box
    root.box(GOLD, (-0.05, 0.07, 0.12), (0.05, 0.012, 0.07))              # the belt
    root.box(BLACK, (0, -0.04, -0.02), (0.04, 0.1, 0.05))                 # grip
    root.tapered(BLACK, -0.05, 0.1, (-0.025, 0.025, -0.36, -0.08), (-0.025, 0.025, -0.33, -0.08))  # stock
    return root


def minigun():
    """A six-barrel minigun: the barrels round a turning axle ("Barrels") ahead of the motor,
    two clamps round them, a carrying handle and the ammunition box under it."""
    root = Node("Minigun")
    root.cylinder(GUNMETAL, (0, 0.09, 0.05), 0.075, 0.26, "z", 10)        # motor housing
    root.box(TRIM, (0, 0.19, 0.05), (0.03, 0.05, 0.22))                   # carrying handle
    root.box(TRIM, (0, 0.09, -0.14), (0.14, 0.03, 0.03))                  # rear handle bar
    root.box(OLIVE, (0, -0.04, 0.0), (0.13, 0.12, 0.18))                  # ammunition box
    root.box(BLACK, (0, -0.03, -0.12), (0.04, 0.1, 0.05))                 # grip
    barrels = root.child("Barrels", (0, 0.09, 0.18))
    for k in range(6):
        a = k * math.pi / 3
        barrels.cylinder(BLACK, (math.cos(a) * 0.042, math.sin(a) * 0.042, 0.32), 0.012, 0.64, "z", 6)
    barrels.cylinder(TRIM, (0, 0, 0.02), 0.012, 0.06, "z", 6)             # axle
    for z in (0.3, 0.6):
        barrels.cylinder(TRIM, (0, 0, z), 0.062, 0.03, "z", 10)           # clamps
    return root


def rocket_launcher():
    """A tube rocket launcher carried on the shoulder: the olive tube with its rims, the grip
    and fore-grip under it, the sight on its left and the rocket's nose in the muzzle."""
    root = Node("RocketLauncher")
    root.cylinder(OLIVE, (0, 0.11, 0.14), 0.055, 1.1, "z", 10)            # tube
    root.cylinder(BLACK, (0, 0.11, 0.68), 0.066, 0.06, "z", 10)           # muzzle rim
    root.cylinder(BLACK, (0, 0.11, -0.4), 0.066, 0.06, "z", 10)           # back rim
    root.cylinder(KHAKI, (0, 0.11, 0.2), 0.058, 0.06, "z", 10)            # band
    nose = Material("Warhead", "#4A5530")
    root.cylinder(nose, (0, 0.11, 0.66), 0.042, 0.05, "z", 8)             # the rocket's nose
    root.cylinder(nose, (0, 0.11, 0.7), 0.024, 0.03, "z", 8)
    root.box(TRIM, (-0.075, 0.15, 0.16), (0.03, 0.06, 0.12))              # sight
    root.box(BLACK, (0, 0.0, 0.0), (0.04, 0.12, 0.05))                    # grip with the trigger
    root.box(BLACK, (0, 0.01, 0.32), (0.035, 0.1, 0.04))                  # fore-grip
    return root


def pickup_health():
    root = Node("PickupHealth")
    root.box(WHITE, (0, 0.3, 0), (0.5, 0.36, 0.5))
    root.box(LAMP_RED, (0, 0.49, 0), (0.34, 0.02, 0.1))
    root.box(LAMP_RED, (0, 0.49, 0), (0.1, 0.02, 0.34))
    return root


def pickup_ammo():
    root = Node("PickupAmmo")
    root.box(OLIVE, (0, 0.22, 0), (0.6, 0.32, 0.34))
    root.box(KHAKI, (0, 0.39, 0), (0.62, 0.04, 0.36))
    for k in range(4):
        root.cylinder(GOLD, (-0.18 + k * 0.12, 0.5, 0), 0.035, 0.18, "y", 6)
    return root


def coin():
    root = Node("Coin")
    root.cylinder(GOLD, (0, 0.6, 0), 0.3, 0.06, "z", 14)
    root.box(Material("GoldDark", "#C99505"), (0, 0.6, 0), (0.08, 0.3, 0.08))
    return root


def checkpoint_arrow():
    """A big arrow pointing down at the checkpoint, its tip at y = 0."""
    root = Node("CheckpointArrow")
    arrow = root.child("Arrow")
    # The tip: an upside-down four-sided cone made by hand.
    tip = (0, 0, 0)
    ring = [(math.cos(a) * 1.0, 1.4, math.sin(a) * 1.0) for a in (0, math.pi / 2, math.pi, 3 * math.pi / 2)]
    centre = (0, 1.0, 0)
    for k in range(4):
        arrow.tri(YELLOW_GLOW, tip, ring[k], ring[(k + 1) % 4], centre)
        arrow.tri(YELLOW_GLOW, (0, 1.4, 0), ring[k], ring[(k + 1) % 4], centre)
    arrow.box(YELLOW_GLOW, (0, 2.3, 0), (0.6, 1.8, 0.6))
    return root


def checkpoint_ring():
    """A ring the helicopter flies through, standing across +Z, its centre at the origin. The
    opening is 20 m across (the game's trigger is as big); bands of white mark its rim so its
    turn reads as it is flown round."""
    root = Node("CheckpointRing")
    ring = root.child("Ring")
    inner, outer, half = 10.0, 11.0, 0.5
    segments = 32
    for k in range(segments):
        a0 = 2 * math.pi * k / segments
        a1 = 2 * math.pi * (k + 1) / segments
        paint = WHITE if k % 8 == 0 else YELLOW_GLOW

        def at(r, a, z):
            return (math.cos(a) * r, math.sin(a) * r, z)
        ring.hexahedron(paint, [at(inner, a0, -half), at(outer, a0, -half), at(outer, a1, -half),
                                at(inner, a1, -half), at(inner, a0, half), at(outer, a0, half),
                                at(outer, a1, half), at(inner, a1, half)])
    return root


def direction_arrow():
    """A flat arrow lying on the ground, pointing +Z."""
    root = Node("DirectionArrow")
    root.hexahedron(YELLOW_GLOW, [(-0.25, 0, -0.8), (0.25, 0, -0.8), (0.25, 0, 0.2), (-0.25, 0, 0.2),
                                  (-0.25, 0.2, -0.8), (0.25, 0.2, -0.8), (0.25, 0.2, 0.2), (-0.25, 0.2, 0.2)])
    root.hexahedron(YELLOW_GLOW, [(-0.7, 0, 0.2), (0.7, 0, 0.2), (0.02, 0, 1.0), (-0.02, 0, 1.0),
                                  (-0.7, 0.2, 0.2), (0.7, 0.2, 0.2), (0.02, 0.2, 1.0), (-0.02, 0.2, 1.0)])
    return root


def street_light():
    root = Node("StreetLight")
    root.cylinder(POLE, (0, 3.5, 0), 0.09, 7.0, "y", 6)
    root.box(POLE, (0, 0.25, 0), (0.3, 0.5, 0.3))
    root.box(POLE, (0, 6.95, 0.7), (0.08, 0.08, 1.5))
    root.box(POLE, (0, 6.9, 1.45), (0.3, 0.14, 0.5))
    root.box(STREET_LAMP, (0, 6.82, 1.45), (0.24, 0.04, 0.42))
    return root


def tree():
    root = Node("Tree")
    root.cylinder(TRUNK, (0, 1.3, 0), 0.18, 2.6, "y", 6)
    root.ball(LEAF, (0, 3.4, 0), 1.5, 3, 7, (1.0, 0.95, 1.0))
    root.ball(LEAF_DARK, (0.5, 4.4, -0.2), 1.0, 3, 6)
    root.ball(LEAF_DARK, (-0.6, 3.0, 0.5), 0.9, 3, 6)
    return root


def rooftop_unit():
    root = Node("RooftopUnit")
    root.box(Material("RoofMetal", "#8C9096"), (0, 0.5, 0), (2.0, 1.0, 1.4))
    root.box(TRIM, (0, 1.02, 0), (1.2, 0.04, 1.0))
    root.cylinder(Material("Tank", "#7A6A5A"), (3.0, 1.6, 0.5), 0.9, 1.6, "y", 8)
    for x, z in ((2.4, -0.1), (3.6, -0.1), (2.4, 1.1), (3.6, 1.1)):
        root.box(TRIM, (x, 0.4, z), (0.1, 0.8, 0.1))
    return root


MAGNET_RED = Material("MagnetRed", "#D8262E", glow=0.2)
SHIELD_GOLD = Material("ShieldGold", "#FFD23F", glow=0.5)


def pickup_magnet():
    """A horseshoe magnet standing on its bend, red with steel poles, a glowing ring round it."""
    root = Node("PickupMagnet")
    look = root.child("Magnet", (0, 0.55, 0))
    segments = 8
    for k in range(segments):                                    # the bend, a half ring below
        a0 = math.pi + math.pi * k / segments
        a1 = math.pi + math.pi * (k + 1) / segments
        inner, outer, half = 0.1, 0.22, 0.07

        def at(r, a, z):
            return (math.cos(a) * r, math.sin(a) * r, z)
        look.hexahedron(MAGNET_RED, [at(inner, a0, -half), at(outer, a0, -half), at(outer, a1, -half),
                                     at(inner, a1, -half), at(inner, a0, half), at(outer, a0, half),
                                     at(outer, a1, half), at(inner, a1, half)])
    for x in (-0.16, 0.16):                                      # the arms, with steel poles on top
        look.box(MAGNET_RED, (x, 0.12, 0), (0.12, 0.24, 0.14))
        look.box(RIM, (x, 0.3, 0), (0.12, 0.12, 0.14))
    return root


def pickup_shield():
    """A police shield: a gold badge-shaped plate with a blue star in the middle, standing up."""
    root = Node("PickupShield")
    look = root.child("Shield", (0, 0.6, 0))
    top, mid, tip = 0.28, 0.0, -0.34
    w = 0.26
    front, back = 0.04, -0.04
    # The plate: a pentagon (flat top, pointed foot), made of two hexahedra.
    look.hexahedron(SHIELD_GOLD, [(-w, mid, back), (w, mid, back), (w, top, back), (-w, top, back),
                                  (-w, mid, front), (w, mid, front), (w, top, front), (-w, top, front)])
    look.hexahedron(SHIELD_GOLD, [(-w, mid, back), (0.0, tip, back), (0.0, tip, back), (w, mid, back),
                                  (-w, mid, front), (0.0, tip, front), (0.0, tip, front), (w, mid, front)])
    look.box(POLICE, (0, 0.04, 0.045), (0.2, 0.2, 0.02))
    look.box(WHITE, (0, 0.04, 0.058), (0.07, 0.07, 0.01))
    return root


def drone():
    """The police drone, 0.8 m across the rotors: a blue and white body, four arms out to the
    motors at (+-0.28, 0.16, +-0.28), skids under it and the camera under its nose (+Z). The
    propellers are a model of their own, one object a motor, so the game spins each."""
    root = Node("Drone")
    root.box(POLICE, (0, 0.14, 0), (0.22, 0.08, 0.3))
    root.box(WHITE, (0, 0.19, -0.02), (0.16, 0.03, 0.2))
    root.box(LAMP_BLUE, (-0.06, 0.2, -0.12), (0.04, 0.02, 0.03))
    root.box(LAMP_RED, (0.06, 0.2, -0.12), (0.04, 0.02, 0.03))
    for x, z in ((-1, 1), (1, 1), (1, -1), (-1, -1)):
        corners = (x * 0.28, z * 0.28)
        root.hexahedron(BLACK, [(x * 0.06, 0.13, z * 0.06 - 0.02), (x * 0.06 + 0.02, 0.13, z * 0.06),
                                (corners[0] + 0.015, 0.13, corners[1]), (corners[0], 0.13, corners[1] - 0.015),
                                (x * 0.06, 0.16, z * 0.06 - 0.02), (x * 0.06 + 0.02, 0.16, z * 0.06),
                                (corners[0] + 0.015, 0.16, corners[1]), (corners[0], 0.16, corners[1] - 0.015)])
        root.cylinder(TRIM, (corners[0], 0.15, corners[1]), 0.035, 0.05, "y", 8)
    for x in (-0.1, 0.1):
        root.box(TRIM, (x, 0.05, 0), (0.02, 0.1, 0.02))
        root.box(TRIM, (x, 0.005, 0), (0.02, 0.01, 0.3))
    root.ball(GLASS, (0, 0.08, 0.13), 0.045, 3, 6)
    return root


def drone_propeller():
    """A two-blade propeller turning about its hub at the origin, 0.3 m across."""
    root = Node("DronePropeller")
    root.box(GREY, (0, 0.0, 0), (0.3, 0.006, 0.035))
    root.cylinder(TRIM, (0, 0.0, 0), 0.015, 0.02, "y", 6)
    return root


LADDER = Material("LadderSteel", "#E0A21E")


def ladder():
    """One metre of a steel ladder standing against a wall at z = 0, the climber on its +Z side:
    two rails and four rungs. The game stacks as many as a wall is high."""
    root = Node("Ladder")
    for x in (-0.26, 0.26):
        root.box(LADDER, (x, 0.5, 0.08), (0.06, 1.0, 0.06))
    for k in range(4):
        root.cylinder(LADDER, (0, 0.125 + 0.25 * k, 0.08), 0.022, 0.52, "x", 6)
    for y in (0.2, 0.8):                                                    # brackets to the wall
        for x in (-0.26, 0.26):
            root.box(TRIM, (x, y, 0.03), (0.04, 0.04, 0.06))
    return root


def ladder_top():
    """The top of a ladder at a roof's edge (y = 0, the roof over -Z): the rails go on up as
    grab handles and bend over onto the roof."""
    root = Node("LadderTop")
    for x in (-0.26, 0.26):
        root.box(LADDER, (x, 0.55, 0.08), (0.06, 1.1, 0.06))
        root.box(LADDER, (x, 1.08, -0.3), (0.06, 0.06, 0.8))
        root.box(LADDER, (x, 0.54, -0.68), (0.06, 1.08, 0.06))
    root.cylinder(LADDER, (0, 0.125, 0.08), 0.022, 0.52, "x", 6)
    return root


def models():
    for i in range(5):
        yield "bike_%d" % (i + 1), [bike(i)]
    yield "police_car", [car_body("PoliceCar", POLICE, police=True)]
    yield "city_car_1", [car_body("CityCar1", CIVIL[1])]
    yield "city_car_2", [car_body("CityCar2", CIVIL[2], kind="hatch")]
    yield "city_car_3", [car_body("CityCar3", CIVIL[4], kind="van")]
    yield "city_car_4", [car_body("CityCar4", CIVIL[3], kind="pickup")]
    yield "gang_car", [car_body("GangCar", BLACK, stripe=GANG)]
    yield "jeep", [jeep()]
    yield "bus", [bus()]
    yield "speed_boat", [speed_boat()]
    yield "speed_boat_wake", [speed_boat_wake()]
    yield "helicopter", [helicopter()]
    # The gang's helicopter: the same airframe in their black with the red band, no police lamps.
    yield "gang_helicopter", [helicopter("GangHelicopter", Material("GangHeli", "#26272B"), GANG, (TRIM, TRIM))]
    yield "police_dog", [police_dog()]
    yield "police_officer", [police_officer()]
    for i in range(len(OFFICERS)):
        yield "police_officer_%d" % (i + 1), [officer(i)]
    yield "gang_member", [gang_member()]
    for i in range(3):
        yield "civilian_%d" % (i + 1), [civilian(i)]
    yield "soldier", [soldier()]
    yield "pistol", [pistol()]
    yield "rifle", [rifle()]
    yield "shotgun", [shotgun()]
    yield "machine_gun", [machine_gun()]
    yield "minigun", [minigun()]
    yield "rocket_launcher", [rocket_launcher()]
    yield "pickup_health", [pickup_health()]
    yield "pickup_ammo", [pickup_ammo()]
    yield "coin", [coin()]
    yield "checkpoint_arrow", [checkpoint_arrow()]
    yield "checkpoint_ring", [checkpoint_ring()]
    yield "direction_arrow", [direction_arrow()]
    yield "street_light", [street_light()]
    yield "tree", [tree()]
    yield "rooftop_unit", [rooftop_unit()]
    yield "ladder", [ladder()]
    yield "pickup_magnet", [pickup_magnet()]
    yield "pickup_shield", [pickup_shield()]
    yield "drone", [drone()]
    yield "drone_propeller", [drone_propeller()]
    yield "ladder_top", [ladder_top()]


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join("content", "models")
    os.makedirs(out, exist_ok=True)
    for name, roots in models():
        write_glb(os.path.join(out, name + ".glb"), roots)
        print("wrote", os.path.join(out, name + ".glb"))


if __name__ == "__main__":
    main()
