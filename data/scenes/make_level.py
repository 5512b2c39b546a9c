#!/usr/bin/env python3
"""Writes level.json, the level scene: the level controller, the run's
objects and every panel of the interface. Run it after changing the layout:
    python3 data/scenes/make_level.py
The canvas is laid out for a 1080 x 1920 phone screen; the anchors keep the
bars at the screen's edges on taller phones."""

import json
import os
import sys

sys.dont_write_bytecode = True

WHITE = [1, 1, 1, 1]
INK = [0.13, 0.14, 0.22, 1]
GOLD = [1.0, 0.80, 0.18, 1]
GREEN = [0.30, 0.78, 0.36, 1]
BLUE = [0.24, 0.56, 0.95, 1]
ORANGE = [1.0, 0.55, 0.15, 1]
RED = [0.90, 0.28, 0.30, 1]
PURPLE = [0.58, 0.38, 0.90, 1]
SHADE = [0.05, 0.06, 0.12, 0.72]
CARD = [0.98, 0.97, 0.94, 1]
CHIP = [0.05, 0.06, 0.12, 0.45]
# Labels over the 3D world wear a dark ring, so they read on the bright
# Winter sky as on the Dusk road.
OUTLINE = {"outlineColor": [0.05, 0.06, 0.12, 0.9], "outlineWidth": 5}

LEVEL = {"ref": "Level", "component": "LevelDetail"}

# The skins by id, as data/textures/make_icons.py draws their icons.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "textures"))
from make_icons import SKINS  # noqa: E402
sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "assets", "themes"))
import themes  # noqa: E402
SKIN_NAMES = [name for name, _, _, _ in SKINS]


def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5)):
    return {"anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def stretch():
    return rect(size=(0, 0), anchor=(0, 0), anchor_max=(1, 1))


def node(name, layout, components=None, children=None, active=True):
    out = {"name": name, "components": {"RectTransform": layout, **(components or {})}}
    if children:
        out["children"] = children
    if not active:
        out["active"] = False
    return out


def image(sprite="RoundedRect", color=WHITE, sliced=None, raycast=True):
    fields = {"color": color, "raycastTarget": raycast}
    if sprite:
        fields["sprite"] = sprite
        if sliced if sliced is not None else sprite == "RoundedRect":
            fields["type"] = "Sliced"
    return {"Image": fields}


def label(name, text, layout, size=64, color=WHITE, bold=True, align="MiddleCenter", active=True, outline=False):
    return node(name, layout, {"Text": {"text": text, "fontSize": size, "color": color, "bold": bold,
                                        "alignment": align, "wrap": True, **(OUTLINE if outline else {})}},
                active=active)


def caption(name, text, layout):
    """A small label on a dark chip, readable over the bright track."""
    w, h = layout["sizeDelta"]
    return node(name, layout, image("RoundedRect", CHIP, raycast=False),
                [label("Text", text, rect((0, 0), (w, h)), size=h * 0.65, outline=True)])


def call(method, target=None, arg=None):
    out = {"target": target or LEVEL, "method": method}
    if arg is not None:
        out["arg"] = arg
    return out


def button(name, layout, color, text=None, icon=None, calls=(), text_size=64, text_color=WHITE, active=True):
    """A rounded button with an optional icon on its left and a label."""
    children = []
    w, h = layout["sizeDelta"]
    if icon:
        icon_size = h * 0.62
        offset = -w / 2 + h * 0.55 if text else 0
        children.append(node("Icon", rect((offset, 0), (icon_size, icon_size)),
                             image(icon, WHITE if icon != "Coin" else WHITE, sliced=False, raycast=False)))
    if text:
        shift = h * 0.35 if icon else 0
        children.append(label("Label", text, rect((shift, 0), (w - shift * 2 - 20, h)), size=text_size,
                              color=text_color))
    comps = {**image("RoundedRect", color), "Button": {"onClick": list(calls)}}
    return node(name, layout, comps, children, active)


def panel(name, title, accent, children, active=False, card_size=(880, 980), extra=None, after=()):
    """A full-screen shade with a rounded card, its title bar and a close control."""
    w, h = card_size
    card = node("Card", rect((0, 0), card_size), image("RoundedRect", CARD), [
        node("Header", rect((0, h / 2 - 90), (w - 40, 140)), image("RoundedRect", accent), [
            label("Title", title, rect((0, 0), (w - 200, 140)), size=72)]),
        *children,
    ])
    hider = {"HidePanel": {"panel": {"ref": "Canvas/" + name}}}
    return node(name, stretch(), {**image(None, SHADE), **hider, **(extra or {})}, [card, *after], active)


def close_button(panel_method=None, arg=None, target=None, card_size=(880, 980)):
    w, h = card_size
    calls = [call(panel_method, target, arg)] if panel_method else []
    return button("btnClose", rect((w / 2 - 70, h / 2 - 90), (130, 130)), RED, text="X", calls=calls, text_size=60)


def hide_self(path):
    return {"target": {"ref": path, "component": "HidePanel"}, "method": "Hide"}


# ---------------------------------------------------------------- start screen

def start_screen():
    tap = [call("PlayGame", {"ref": "Player", "component": "Movement"})]
    side = [
        ("btnSetting", None, BLUE, [call("PauseGame", arg=True)]),
        ("btnShop", "Coin", ORANGE, [call("ShowShop", arg=True)]),
        ("btnLevel", "IconLevels", PURPLE, [call("ShowLevel", arg=True)]),
    ]
    # The gear has no built-in sprite: the font draws it.
    side_buttons = [button(name, rect((120, -800 - i * 230), (170, 170), anchor=(0, 1)), color, icon=icon,
                           text=None if icon else "\u2699", text_size=120, calls=calls)
                    for i, (name, icon, color, calls) in enumerate(side)]
    side_labels = [caption(name + "Label", text, rect((120, -915 - i * 230), (210, 58), anchor=(0, 1)))
                   for i, (name, text) in enumerate([("btnSetting", "Settings"), ("btnShop", "Shop"),
                                                    ("btnLevel", "Levels")])]
    daily = button("btnDailyReward", rect((-120, -800), (170, 170), anchor=(1, 1)), GREEN, icon="Star",
                   calls=[call("SendNoti")])
    daily_label = caption("btnDailyRewardLabel", "Daily", rect((-120, -915), (210, 58), anchor=(1, 1)))
    play = button("btnPlay", rect((0, 680), (640, 190), anchor=(0.5, 0)), GREEN, text="PLAY", icon="Arrow",
                  calls=tap, text_size=96)
    arrow = lambda name, x, turn: {**node(name, rect((x, 0), (110, 110)), image("Arrow", [1, 1, 1, 0.9], sliced=False,
                                                                                  raycast=False)), "rotation": [0, 0, turn]}
    hint = node("imgFinger", rect((0, 990), (150, 150), anchor=(0.5, 0)), image("Circle", [1, 1, 1, 0.9], raycast=False),
                [arrow("Left", -170, 180), arrow("Right", 170, 0),
                 caption("Hint", "Drag to steer", rect((0, -150), (440, 76)))])
    return node("upgradeUI", stretch(), {}, [*side_buttons, *side_labels, daily, daily_label, *more_app_button(), play, hint,
                                             upgrade_row()])


UPGRADES = [("btnDamage", "damage", "DAMAGE", "IconSword", "UpgradeDamage"),
            ("btnCoin", "coin", "COINS", "Coin", "UpgradeCoin"),
            ("btnHeal", "heal", "HEAL", "IconHeart", "UpgradeHeal")]


def upgrade_button(index, name, kind, title, icon, handler):
    """One upgrade card: what it raises, the level now and next, and its price or video offer."""
    path = "Canvas/upgradeUI/Upgrades/" + name
    ref = lambda child, comp=None: {"ref": path + "/" + child, **({"component": comp} if comp else {})}
    w, h = 320, 340
    arrow = lambda n, x: {**node(n, rect((x, 70), (56, 56)), image("Arrow", GREEN, sliced=False, raycast=False)),
                          "rotation": [0, 0, 90]}
    price = node("objPrice", rect((0, -115), (260, 86)), image("RoundedRect", GOLD, raycast=False), [
        node("imgCoin", rect((-85, 0), (62, 62)), image("Coin", sliced=False, raycast=False)),
        label("txtPrice", "100", rect((30, 0), (170, 80)), size=52, color=INK)])
    ads = node("imgAds", rect((0, -115), (260, 86)), image("RoundedRect", PURPLE, raycast=False), [
        node("Icon", rect((-85, 0), (70, 70)), image("IconVideo", sliced=False, raycast=False)),
        label("Label", "FREE", rect((30, 0), (170, 80)), size=48)], active=False)
    badge = node("imgUpgrade", rect((w / 2 - 12, h / 2 - 12), (64, 64)), image("Circle", GREEN, raycast=False), [
        {**node("Arrow", rect((0, 0), (44, 44)), image("Arrow", sliced=False, raycast=False)), "rotation": [0, 0, 90]}],
        active=False)
    fields = {
        "type": kind,
        "txtLevel": ref("txtLevel", "Text"), "txtPrice": ref("objPrice/txtPrice", "Text"),
        "txtDescrip": ref("txtDescrip", "Text"), "imageDes": ref("imageDes", "Image"),
        "Player": {"ref": "Player", "component": "Weapons"},
        "imgUpgrade": ref("imgUpgrade"), "objPrice": ref("objPrice"), "imgAds": ref("imgAds"),
        "upgrade": {"template": "UpgradeEffect", "component": "UpgradeEffect"},
        "imgArrow": ref("imgArrow"), "imgArrow1": ref("imgArrow1"), "imgCoin": ref("objPrice/imgCoin"),
        "listBtnUpgrade": [{"ref": "Canvas/upgradeUI/Upgrades/" + other[0], "component": "ButtonUpgrade"}
                           for other in UPGRADES],
    }
    click = [{"target": {"ref": path, "component": "ButtonUpgrade"}, "method": handler}]
    return node(name, rect(((index - 1) * 345, 0), (w, h)), {
        # Greyed, not see-through, while the price is out of reach: the track must not show through its labels.
        **image("RoundedRect", [0.1, 0.11, 0.2, 0.97]), "Button": {"onClick": click, "disabledColor": [0.62, 0.62, 0.68, 1]},
        "ButtonUpgrade": fields}, [
        label("txtLevel", title, rect((0, 135), (w - 110, 50)), size=40, color=GOLD),
        node("imageDes", rect((0, 70), (96, 96)), image(icon, sliced=False, raycast=False)),
        arrow("imgArrow", -95), arrow("imgArrow1", 95),
        label("txtDescrip", "", rect((0, -20), (w - 20, 70)), size=48),
        price, ads, badge])


def upgrade_row():
    # Above the bottom banner.
    return node("Upgrades", rect((0, 330), (1040, 340), anchor=(0.5, 0)), {},
                [upgrade_button(i, *u) for i, u in enumerate(UPGRADES)])


def titles():
    title = node("nameGame", rect((0, -450), (900, 260), anchor=(0.5, 1)), {}, [
        label("Shadow", "VARNOK", rect((6, -8), (900, 240)), size=190, color=[0, 0, 0, 0.35]),
        label("Title", "VARNOK", rect((0, 0), (900, 240)), size=190, color=GOLD, outline=True),
        label("Tagline", "Grow the crowd. Storm the castle.", rect((0, -150), (900, 70)), size=46, outline=True)])
    # Between the stats and the coins in the top bar, so the track ahead stays in view.
    level = node("objLevel", rect((0, -115), (360, 110), anchor=(0.5, 1)), image("RoundedRect", CHIP),
                 [label("txtLV", "Level 1", rect((0, 0), (350, 110)), size=46)], active=False)
    return [title, level]


# ---------------------------------------------------------------- in-play panel

def in_game():
    coins = node("CoinChip", rect((-40, -60), (300, 110), anchor=(1, 1), pivot=(1, 1)), image("RoundedRect", CHIP), [
        node("Icon", rect((-100, 0), (80, 80)), image("Coin", sliced=False, raycast=False)),
        label("txtCoinInGame", "0", rect((30, 0), (180, 100)), size=64, align="MiddleLeft", outline=True)])
    stats = node("Stats", rect((40, -60), (320, 130), anchor=(0, 1), pivot=(0, 1)), image("RoundedRect", CHIP), [
        label("DameCaption", "DAMAGE", rect((-75, 35), (150, 40)), size=28, color=[1, 0.6, 0.55, 1]),
        label("txtDame", "0", rect((-75, -15), (150, 70)), size=60),
        label("HealCaption", "HEAL", rect((75, 35), (150, 40)), size=28, color=[0.6, 1, 0.65, 1]),
        label("txtHeal", "0", rect((75, -15), (150, 70)), size=60)])
    keys = node("Keys", rect((40, -210), (300, 90), anchor=(0, 1), pivot=(0, 1)), {}, [
        node("KeySlot%d" % i, rect((-240 + i * 100 + 150, 0), (80, 80)), image("Key", [1, 1, 1, 0.25], sliced=False,
                                                                              raycast=False))
        for i in range(3)] + [
        node("Key%d" % i, rect((-240 + i * 100 + 150, 0), (80, 80)), image("Key", GOLD, sliced=False, raycast=False))
        for i in range(3)])
    progress = node("Progress", rect((0, -215), (400, 40), anchor=(0.5, 1)), {
        **image("RoundedRect", [0, 0, 0, 0.4], raycast=False), "Slider": {
            "interactable": False, "fillRect": {"ref": "Canvas/inGameUI/Progress/Fill", "component": "RectTransform"}}},
        [node("Fill", stretch(), image("RoundedRect", GOLD, raycast=False))])
    clock = label("txtTime", "00:00:00", rect((0, -262), (400, 50), anchor=(0.5, 1)), size=36,
                  color=[1, 1, 1, 0.9], bold=False, outline=True)
    return node("inGameUI", stretch(), {}, [coins, stats, keys, progress, clock, crowd_counter(), coin_flights()])


def coin_flights():
    """Where picked-up coins fly to the coin counter from: copies of the inactive Coin below."""
    path = "Canvas/inGameUI/CoinFlights"
    return node("CoinFlights", rect((0, 0), (10, 10), anchor=(0, 0)), {"CoinFlight": {
        "view": {"ref": "Main Camera", "component": "Camera"},
        "canvas": {"ref": "Canvas", "component": "Canvas"},
        "coin": {"ref": path + "/Coin"},
        "target": {"ref": "Canvas/inGameUI/CoinChip/Icon", "component": "RectTransform"}}}, [
        node("Coin", rect((0, 0), (90, 90)), image("Coin", sliced=False, raycast=False), active=False)])


def crowd_counter():
    """The crowd's size on a badge just behind the crowd, placed every frame:
    a figure and up to four digits."""
    path = "Canvas/inGameUI/CrowdCounter"
    return node("CrowdCounter", rect((0, 0), (10, 10), anchor=(0, 0)), {"CrowdCounter": {
        "leader": {"ref": "Player", "component": "Movement"},
        "view": {"ref": "Main Camera", "component": "Camera"},
        "canvas": {"ref": "Canvas", "component": "Canvas"},
        "label": {"ref": path + "/Badge/txtCrowd", "component": "Text"},
        "shownWith": {"ref": "Canvas/objLevel"}}}, [
        node("Badge", rect((0, -50), (210, 90)), image("RoundedRect", [0.1, 0.35, 0.85, 0.92], raycast=False), [
            node("Icon", rect((-66, 0), (60, 60)), image("IconFigure", WHITE, sliced=False, raycast=False)),
            label("txtCrowd", "1", rect((28, 0), (150, 86)), size=60, outline=True)])])


# ---------------------------------------------------------------- panels

def coin_row(name, y):
    return node("CoinRow", rect((0, y), (360, 110)), image("RoundedRect", INK), [
        node("Icon", rect((-110, 0), (80, 80)), image("Coin", sliced=False, raycast=False)),
        label(name, "0", rect((40, 0), (220, 100)), size=64, align="MiddleLeft")])


def level_end_button(name, panel_name, text, method, layout):
    """A button whose RetryButton leaves the level: retry, next level or rate."""
    path = "Canvas/%s/Card/%s" % (panel_name, name)
    out = button(name, layout, GREEN, text=text, icon="Arrow" if method != "Rate" else "Star", text_size=76,
                 calls=[call(method, {"ref": path, "component": "RetryButton"})])
    out["components"]["RetryButton"] = {}
    return out


def rate_panel():
    card = (880, 700)
    return panel("rateUI", "Rate Us", GOLD, [
        label("Message", "Enjoying Varnok? Tell us!", rect((0, 60), (760, 200)), size=52, color=INK),
        level_end_button("btnRate", "rateUI", "RATE", "Rate", rect((0, -170), (560, 150))),
        button("btnClose", rect((card[0] / 2 - 70, card[1] / 2 - 90), (130, 130)), RED, text="X",
               calls=[hide_self("Canvas/rateUI")], text_size=60),
    ], card_size=card)


def retry_panel():
    return panel("retryUI", "You Lost!", RED, [
        label("Message", "The crowd fell.\nTry again!", rect((0, 200), (760, 140)), size=56, color=INK),
        coin_row("txtCoinRetry", 40),
        button("btnAdsRetry", rect((0, -130), (620, 140)), PURPLE, text="+300 Video", icon="IconVideo", text_size=56),
        level_end_button("btnRetry", "retryUI", "RETRY", "RetryGame", rect((0, -320), (620, 160))),
    ])


def next_panel():
    return panel("nextUI", "Victory!", GREEN, [
        label("txtBonusCoin", "+300", rect((0, 230), (760, 120)), size=96, color=ORANGE),
        coin_row("txtCoinNext", 80),
        button("btnAdsNext", rect((0, -110), (620, 140)), PURPLE, text="+300 Video", icon="IconVideo", text_size=56),
        level_end_button("btnNext", "nextUI", "NEXT", "NextLevel", rect((0, -310), (620, 160))),
    ])


def setting_panel():
    def face(name, text, color):
        return node(name, stretch(), image("RoundedRect", color, raycast=False),
                    [label("Label", text, rect((0, 0), (220, 110)), size=56)])

    def switch(name, text, y):
        # The sound manager binds the tap and shows one face: child 0 when on, child 1 when off.
        control = node(name, rect((210, 0), (240, 140)), {**image("RoundedRect", [0, 0, 0, 0.001]), "Button": {}},
                       [face("On", "ON", GREEN), face("Off", "OFF", [0.6, 0.6, 0.65, 1])])
        return node(name + "Row", rect((0, y), (700, 150)), {}, [
            label("Label", text, rect((-150, 0), (400, 120)), size=64, color=INK, align="MiddleLeft"), control])
    return panel("settingUI", "Settings", BLUE, [
        switch("btnSound", "Sound", 180),
        switch("btnMusic", "Music", 0),
        switch("btnVibrate", "Vibrate", -180),
        button("btnPrivacy", rect((0, -350), (560, 130)), INK, text="Privacy Policy", text_size=52,
               calls=[call("PrivacyyPolicy", {"ref": "Canvas/settingUI", "component": "PrivacyPolicy"})]),
        close_button("PauseGame", False),
    ], extra={"PrivacyPolicy": {}})


SHOP_CARD = (1000, 1500)


def shop_panel():
    """Skins on swiped pages of nine, the balance, the coins video, and the purchase notice."""
    w, h = SHOP_CARD
    view = "Canvas/shopUI/Card/Pages"
    shop = {"ShopControll": {
        "btnTemp": {"template": "ButtonShop", "component": "ButtonShop"},
        "listIconShop": ["IconSkin" + name for name in SKIN_NAMES],
        "listTransButton": [{"ref": view + "/Content/Page%d" % i, "component": "Transform"} for i in range(3)],
        "panelNotice": {"ref": "Canvas/shopUI/panelNotice", "component": "FrameBase"},
        "imgDemo": {"ref": "Canvas/shopUI/panelNotice/Card/imgDemo", "component": "Image"}}}
    notice_card = (760, 760)
    notice = node("panelNotice", stretch(), {**image(None, SHADE), "FrameBase": {
        "btnClose": {"ref": "Canvas/shopUI/panelNotice/Card/btnOk", "component": "Button"}}}, [
        node("Card", rect((0, 0), notice_card), image("RoundedRect", CARD), [
            node("Header", rect((0, 290), (720, 140)), image("RoundedRect", GREEN), [
                label("Title", "New Skin!", rect((0, 0), (600, 140)), size=72)]),
            node("imgDemo", rect((0, 40), (280, 280)), image(None, sliced=False, raycast=False)),
            button("btnOk", rect((0, -260), (440, 150)), GREEN, text="WEAR IT", text_size=64)])],
        active=False)
    return panel("shopUI", "Skins", ORANGE, [
        coin_row("txtCoinShop", h / 2 - 250),
        paged_view(view, 3, (250, 250), 3, 24, "Canvas/shopUI/Card"),
        *page_controls((len(SKIN_NAMES) + 8) // 9, y=-455),
        button("btnAdsShop", rect((0, -h / 2 + 130), (620, 140)), PURPLE, text="+300 Video", icon="IconVideo",
               text_size=56),
        close_button("ShowShop", False, card_size=SHOP_CARD),
    ], card_size=SHOP_CARD, extra=shop, after=[notice])


def simple_panel(name, title, accent, message, close_calls):
    card = (880, 700)
    return panel(name, title, accent, [
        label("Message", message, rect((0, -20), (760, 300)), size=52, color=INK),
        button("btnClose", rect((card[0] / 2 - 70, card[1] / 2 - 90), (130, 130)), RED, text="X",
               calls=close_calls, text_size=60),
    ], card_size=card)


CHEST_CARD = (1000, 1400)
CHESTS = 6


def chest_panel():
    """Three keys, six chests, and after the last key the video for three more and the way out."""
    w, h = CHEST_CARD
    path = "Canvas/chestUI/Card/"
    keys = node("Keys", rect((0, 440), (420, 110)), {}, [
        node("KeySlot%d" % i, rect((-130 + i * 130, 0), (100, 100)),
             image("Key", [0.13, 0.14, 0.22, 0.2], sliced=False, raycast=False)) for i in range(3)] + [
        node("Key%d" % i, rect((-130 + i * 130, 0), (100, 100)), image("Key", GOLD, sliced=False, raycast=False))
        for i in range(3)])

    def chest(i):
        name = "Chest%d" % i
        ref = lambda child, comp=None: {"ref": path + "Chests/" + name + "/" + child,
                                        **({"component": comp} if comp else {})}
        return node(name, rect((0, 0), (270, 270)), {
            **image("RoundedRect", [0.98, 0.9, 0.7, 1]), "Button": {}, "Animator": {"controller": "chest"},
            "Chest": {"objOpen": ref("objOpen"), "txtCoin": ref("objOpen/txtCoin", "Text"),
                      "icon": ref("icon", "Image"),
                      "anim": {"ref": path + "Chests/" + name, "component": "Animator"}}}, [
            node("icon", rect((0, 0), (210, 210)), image("IconChest", sliced=False, raycast=False)),
            node("objOpen", stretch(), {}, [
                node("Open", rect((0, 30), (190, 190)), image("IconChestOpen", sliced=False, raycast=False)),
                node("Coin", rect((-55, -95), (56, 56)), image("Coin", sliced=False, raycast=False)),
                label("txtCoin", "", rect((30, -95), (130, 64)), size=52, color=INK)], active=False)])
    room = {"OpenChest": {
        "listKey": [{"ref": path + "Keys/Key%d" % i} for i in range(3)],
        "listChest": [{"ref": path + "Chests/Chest%d" % i, "component": "Chest"} for i in range(CHESTS)],
        "btnAdsKey": {"ref": path + "btnAdsKey", "component": "Button"},
        "btnContinue": {"ref": path + "btnContinue", "component": "Button"}}}
    return panel("chestUI", "Chest Room", ORANGE, [
        label("Hint", "Each key opens one chest", rect((0, 340), (900, 70)), size=48, color=INK),
        keys,
        node("Chests", rect((0, 20), (900, 580)), {"GridLayoutGroup": {
            "cellSize": [270, 270], "spacing": [30, 30], "columns": 3, "childAlignment": "MiddleCenter"}},
            [chest(i) for i in range(CHESTS)]),
        button("btnAdsKey", rect((0, -390), (640, 150)), PURPLE, text="+3 Keys", icon="IconVideo", text_size=60,
               active=False),
        button("btnContinue", rect((0, -570), (640, 150)), GREEN, text="CONTINUE", icon="Arrow", text_size=64,
               active=False),
    ], card_size=CHEST_CARD, extra=room)


def paged_view(path, pages, cell, columns, spacing, panel_path, y=40, size=(860, 820), dots_y=-410):
    """A swiped row of pages under `path`, with step buttons and one dot per page below it."""
    grid = [node("Page%d" % i, rect((0, 0), (800, 800)), {"GridLayoutGroup": {
        "cellSize": list(cell), "spacing": [spacing, spacing], "columns": columns,
        "childAlignment": "MiddleCenter"}}) for i in range(pages)]
    view = {"RectMask": {}, **image("RoundedRect", [0, 0, 0, 0.06]), "PagingScrollView": {
        "content": {"ref": path + "/Content", "component": "RectTransform"},
        "previousButton": {"ref": panel_path + "/btnPrevPage", "component": "Button"},
        "nextButton": {"ref": panel_path + "/btnNextPage", "component": "Button"},
        "pageIndicators": {"ref": panel_path + "/Dots", "component": "Transform"},
        "indicatorActiveColor": ORANGE, "indicatorInactiveColor": [0.13, 0.14, 0.22, 0.25]}}
    return node(path.rsplit("/", 1)[1], rect((0, y), size), view, [node("Content", stretch(), {}, grid)])


def page_controls(count, y=-410):
    step = lambda name, x, turn: {**button(name, rect((x, y), (150, 130)), BLUE, icon="Arrow"),
                                  "rotation": [0, 0, turn]}
    dots = node("Dots", rect((0, y), (200, 40)), {"HorizontalLayoutGroup": {
        "spacing": 24, "childAlignment": "MiddleCenter"}},
        [node("Dot%d" % i, rect((0, 0), (34, 34)), image("Circle", INK, raycast=False)) for i in range(count)])
    return [step("btnPrevPage", -300, 180), dots, step("btnNextPage", 300, 0)]


LEVEL_CARD = (1000, 1400)


def map_count():
    """How many normal maps the map loader lists."""
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "templates"))
    from make_templates import NORMAL_MAPS
    return NORMAL_MAPS


def more_app_button():
    """The start screen's way to the catalogue, under the daily-reward button."""
    return [button("btnMoreApp", rect((-120, -1030), (170, 170), anchor=(1, 1)), BLUE, text="\u2630", text_size=110,
                   calls=[call("ShowMoreApp")]),
            caption("btnMoreAppLabel", "Games", rect((-120, -1145), (210, 58), anchor=(1, 1)))]


def catalogue_panel():
    """The studio's other games: a scrolling list of cards filled from the
    catalogue service, and a full-screen offer of one of them."""
    path = "Canvas/moreAppUI"
    hide = lambda rest: hide_self(path + rest)
    card_path = path + "/moreApp/Card/List/Content/objAppTmp"
    ref = lambda rest, component: {"ref": card_path + rest, "component": component}
    stars = ["Star"] * 5
    entry = node("objAppTmp", rect((0, 0), (900, 250)), {
        "Image": {"sprite": "card_bg_0", "color": WHITE},
        "ObjectApp": {
            "logo": ref("/logo", "Image"), "txtName": ref("/txtName", "Text"), "txtDes": ref("/txtDes", "Text"),
            "txtReview": ref("/txtReview", "Text"), "txtReview1": ref("/txtReview1", "Text"),
            "btnInstall": ref("/btnInstall", "Button"), "adsAndroid": {"ref": card_path + "/adsAndroid"},
            "BG": ref("", "Image"), "review": ref("/review", "Image"), "review1": ref("/review1", "Image"),
            "listBG": ["card_bg_%d" % i for i in range(5)], "listReview": stars, "listReview1": stars}}, [
        node("logo", rect((-335, 0), (200, 200)), image("RoundedRect", [0.85, 0.86, 0.9, 1], raycast=False)),
        label("txtName", "", rect((50, 62), (380, 70)), size=44, color=INK, align="MiddleLeft"),
        label("txtDes", "", rect((50, -12), (380, 84)), size=32, color=INK, bold=False, align="MiddleLeft"),
        node("review", rect((-118, -82), (44, 44)), image("Star", GOLD, sliced=False, raycast=False)),
        node("review1", rect((-70, -82), (44, 44)), image("Star", GOLD, sliced=False, raycast=False)),
        label("txtReview", "Top rated", rect((60, -82), (200, 44)), size=30, color=INK, bold=False),
        label("txtReview1", "Free", rect((200, -82), (100, 44)), size=30, color=INK, bold=False),
        button("btnInstall", rect((340, 26), (180, 100)), GREEN, text="Install", text_size=46),
        caption("adsAndroid", "Google Play", rect((340, -70), (200, 46))),
    ], active=False)
    entry["children"][-1]["active"] = False
    listing = node("List", rect((0, -70), (920, 1300)), {
        "Image": {"color": [0, 0, 0, 0]}, "RectMask": {},
        "ScrollView": {"content": {"ref": path + "/moreApp/Card/List/Content", "component": "RectTransform"}}}, [
        node("Content", rect((0, 0), (920, 0), anchor=(0.5, 1), pivot=(0.5, 1)),
             {"VerticalLayoutGroup": {"spacing": 30, "padding": {"top": 15}}}, [entry])])
    list_card = (980, 1560)
    more_app = node("moreApp", stretch(), {"HidePanel": {"panel": {"ref": path + "/moreApp"}}}, [
        node("Card", rect((0, 0), list_card), image("RoundedRect", CARD), [
            node("Header", rect((0, list_card[1] / 2 - 90), (list_card[0] - 40, 140)), image("RoundedRect", BLUE), [
                label("Title", "More Games", rect((0, 0), (list_card[0] - 200, 140)), size=72)]),
            listing,
            button("btnClose", rect((list_card[0] / 2 - 70, list_card[1] / 2 - 90), (110, 110)), RED, text="X",
                   calls=[hide("/moreApp"), hide("")], text_size=60)])], active=False)
    offer_card = (960, 1180)
    banner = {**node("Cover", rect((0, 110), (320, 156)), {}, [
        node("bannerFull", rect((0, 0), (320, 156)), image("RoundedRect", [0.85, 0.86, 0.9, 1], raycast=False))]),
        "scale": [2.6, 2.6, 1]}
    more_app_full = node("moreAppFull", stretch(), {**image(None, SHADE),
                                                   "HidePanel": {"panel": {"ref": path + "/moreAppFull"}}}, [
        node("Card", rect((0, 0), offer_card), image("RoundedRect", CARD), [
            node("Header", rect((0, offer_card[1] / 2 - 90), (offer_card[0] - 40, 140)), image("RoundedRect", PURPLE), [
                label("Title", "Try this game!", rect((0, 0), (offer_card[0] - 200, 140)), size=72)]),
            banner,
            button("btnInstallAppFull", rect((0, -400), (600, 160)), GREEN, text="Install", icon="Arrow", text_size=72),
            button("btnClose", rect((offer_card[0] / 2 - 70, offer_card[1] / 2 - 90), (110, 110)), RED, text="X",
                   calls=[hide("/moreAppFull"), hide("")], text_size=60)])], active=False)
    fields = {
        "urlAndroid": "", "urlIOS": "", "myGameName": "Varnok",
        "objAppTmp": {"ref": card_path, "component": "ObjectApp"},
        "moreApp": {"ref": path + "/moreApp"},
        "moreAppFull": {"ref": path + "/moreAppFull"},
        "btnInstallAppFull": {"ref": path + "/moreAppFull/Card/btnInstallAppFull", "component": "Button"},
        "bannerFull": {"ref": path + "/moreAppFull/Card/Cover/bannerFull", "component": "Image"},
    }
    return node("moreAppUI", stretch(), {**image(None, SHADE), "HidePanel": {"panel": {"ref": path}},
                                         "GetAppData": fields}, [more_app, more_app_full], active=False)


def level_panel(map_count):
    """Every level map on pages of twenty; levels not reached yet are locked."""
    w, h = LEVEL_CARD
    view = "Canvas/levelUI/Card/Pages"
    controll = {"LevelControll": {
        "btnTemp": {"template": "ButtonLevel", "component": "ButtonLevel"},
        "listTransButton": [{"ref": view + "/Content/Page%d" % i, "component": "Transform"} for i in range(4)],
        "mapData": {"ref": "MapLoader", "component": "LoadMap"}}}
    return panel("levelUI", "Levels", PURPLE, [
        paged_view(view, 4, (170, 170), 4, 24, "Canvas/levelUI/Card", y=0, size=(860, 960)),
        *page_controls(min(4, max(1, (map_count + 19) // 20)), y=-h / 2 + 110),
        close_button("ShowLevel", False, card_size=LEVEL_CARD),
    ], card_size=LEVEL_CARD, extra=controll)


def popup_panel():
    card = (880, 520)
    return panel("popupUI", "Notice", BLUE, [
        label("txtNoti", "", rect((0, -40), (780, 260)), size=52, color=INK),
        button("btnClose", rect((card[0] / 2 - 70, card[1] / 2 - 90), (130, 130)), RED, text="X",
               calls=[hide_self("Canvas/popupUI")], text_size=60),
    ], card_size=card)


def daily_panel():
    """The reward calendar's panel: seven day cards, the claim button and the time-due label."""
    def day_card(day):
        row, col = divmod(day - 1, 4)
        count = 4 if row == 0 else 3
        x = (col - (count - 1) / 2) * 200
        return node("Day%d" % day, rect((x, 150 - row * 260), (180, 240)), image("RoundedRect", CARD, raycast=False), [
            label("txtDay", "Day %d" % day, rect((0, 80), (170, 60)), size=40, color=INK),
            node("Coin", rect((0, 10), (80, 80)), image("Coin", WHITE, sliced=False, raycast=False)),
            label("txtReward", "0", rect((0, -70), (170, 60)), size=44, color=INK),
            node("Claimed", stretch(), image("RoundedRect", [0.30, 0.78, 0.36, 0.85], raycast=False), [
                label("Tick", "\u2713", rect((0, 0), (170, 170)), size=120)], active=False),
        ])
    path = "panelDaily/Card/"
    fields = {
        "rewardsTable": {"asset": "DailyRewards"},
        "canvas": {"ref": "panelDaily", "component": "Canvas"},
        "txtTimeDue": {"ref": path + "txtTimeDue", "component": "Text"},
        "btnClaim": {"ref": path + "btnClaim", "component": "Button"},
        "listDays": [{"ref": path + "Days/Day%d" % d} for d in range(1, 8)],
    }
    return node("panelDaily", stretch(), {"Canvas": {"sortingOrder": 5}, **image(None, SHADE),
                                          "HidePanel": {"panel": {"ref": "panelDaily"}},
                                          "DailyRewardsInterface": fields}, [
        node("Card", rect((0, 0), (880, 1100)), image("RoundedRect", CARD), [
            node("Header", rect((0, 460), (840, 140)), image("RoundedRect", GREEN), [
                label("Title", "Daily Reward", rect((0, 0), (640, 140)), size=72)]),
            node("Days", rect((0, 0), (840, 600)), {}, [day_card(d) for d in range(1, 8)]),
            label("txtTimeDue", "", rect((0, -300), (800, 80)), size=46, color=INK),
            button("btnClaim", rect((0, -430), (560, 150)), GREEN, text="CLAIM", icon="Coin", text_size=72),
            # Closing the calendar opens the catalogue's full-screen offer once two rewards have been claimed.
            button("btnClose", rect((370, 460), (130, 130)), RED, text="X",
                   calls=[hide_self("panelDaily"), call("ShowAppFull")], text_size=60)])])


def ads_demo_panel():
    """The developers' panel that drives both ad networks by hand; shipped switched off."""
    demo = {"ref": "Canvas/adsDemoUI", "component": "AdsVelaDemo"}
    admob = {"ref": "Canvas/adsDemoUI", "component": "AdsPanelDemo"}
    rows = [
        ("btnVelaInterstitial", "Vela interstitial", call("OnButtonShowInterstitial", demo)),
        ("btnVelaVideo", "Vela video", call("OnButtonShowVideoReward", demo)),
        ("btnAdmobInterstitial", "Admob interstitial", call("OnButtonShowInterstitial", admob)),
        ("btnAdmobVideo", "Admob video", call("OnButtonShowVideoReward", admob)),
    ]
    return panel("adsDemoUI", "Ad test", PURPLE, [
        label("txtNotice", "", rect((0, 300), (760, 90)), size=48, color=INK),
        *[button(name, rect((0, 170 - i * 150), (640, 120)), BLUE, text=text, calls=[target], text_size=50)
          for i, (name, text, target) in enumerate(rows)],
        label("Option", "Hidden after an Admob video", rect((0, -420), (760, 70)), size=40, color=INK),
        button("btnClose", rect((370, 400), (130, 130)), RED, text="X", calls=[hide_self("Canvas/adsDemoUI")],
               text_size=60),
    ], extra={"AdsVelaDemo": {"notice": {"ref": "Canvas/adsDemoUI/Card/txtNotice", "component": "Text"}},
              "AdsPanelDemo": {"option": {"ref": "Canvas/adsDemoUI/Card/Option", "component": "Text"}}})


def canvas():
    panels = [
        retry_panel(), next_panel(), setting_panel(), shop_panel(), level_panel(map_count()), popup_panel(),
        rate_panel(),
        catalogue_panel(),
        chest_panel(),
        ads_demo_panel(),
    ]
    return {"name": "Canvas", "components": {"Canvas": {}, "RectTransform": stretch()},
            "children": [in_game(), *titles(), start_screen(), *panels]}


# ---------------------------------------------------------------- level controller

def level_controller():
    ui = lambda path: {"ref": "Canvas/" + path}
    text = lambda path: {"ref": "Canvas/" + path, "component": "Text"}
    btn = lambda path: {"ref": "Canvas/" + path, "component": "Button"}
    card = lambda p, rest: p + "/Card/" + rest
    fields = {
        "noADS": False,
        "bonusCoin": 300,
        "defTemplate": {"template": "Defender"},
        "posMove": {"ref": "Combat/posMove"},
        "posSpawnBoss": {"ref": "Combat/posSpawnBoss"},
        "posWin": {"ref": "Combat/Town0/posWin"},
        "combatTransform": {"ref": "Combat", "component": "Transform"},
        "Player": {"ref": "Player", "component": "Movement"},
        "tower": {"ref": "Combat/tower"},
        "posRandom": {"ref": "Combat/posRandom", "component": "RandomPosition"},
        "posRandomEnemy": {"ref": "Combat/posRandomEnemy", "component": "RandomPosition"},
        "enemyTemp": {"template": "Guard"},
        "explosion": {"ref": "Combat/explosion"},
        "door": {"ref": "Combat/Town0/door"},
        "king": {"template": "King"},
        "inGameUI": ui("inGameUI"),
        "retryUI": ui("retryUI"),
        "nextUI": ui("nextUI"),
        "shopUI": ui("shopUI"),
        "settingUI": ui("settingUI"),
        "levelUI": ui("levelUI"),
        "nameGame": ui("nameGame"),
        "objLevel": ui("objLevel"),
        "popupUI": ui("popupUI"),
        "rateUI": ui("rateUI"),
        "moreAppUI": ui("moreAppUI"),
        "chestUI": ui("chestUI"),
        "btnRetry": ui(card("retryUI", "btnRetry")),
        "btnNext": ui(card("nextUI", "btnNext")),
        "txtNoti": text(card("popupUI", "txtNoti")),
        "txtDame": text("inGameUI/Stats/txtDame"),
        "txtHeal": text("inGameUI/Stats/txtHeal"),
        "txtBonusCoin": text(card("nextUI", "txtBonusCoin")),
        "txtCoinNext": text(card("nextUI", "CoinRow/txtCoinNext")),
        "txtCoinRetry": text(card("retryUI", "CoinRow/txtCoinRetry")),
        "txtCoinInGame": text("inGameUI/CoinChip/txtCoinInGame"),
        "txtCoinShop": text(card("shopUI", "CoinRow/txtCoinShop")),
        "txtLV": text("objLevel/txtLV"),
        "listTex": [],
        "listKey": [ui("inGameUI/Keys/Key%d" % i) for i in range(3)],
        "btnAdsNext": btn(card("nextUI", "btnAdsNext")),
        "btnAdsRetry": btn(card("retryUI", "btnAdsRetry")),
        "btnAdsShop": btn(card("shopUI", "btnAdsShop")),
        "btnDailyReward": btn("upgradeUI/btnDailyReward"),
        # A rewarded coin payment refreshes the upgrade buttons through this one.
        "btnUpgrade": btn("upgradeUI/Upgrades/btnDamage"),
        "panelDaily": {"ref": "panelDaily"},
        "parFireWorks": [{"template": "Firework%d" % i} for i in range(1, 4)],
        "listRandom": [{"ref": "Combat/Fireworks/Spot%d" % i, "component": "Transform"} for i in range(5)],
    }
    return {"name": "Level", "components": {
        "LevelDetail": fields,
        "ProgressLine": {"Player": {"ref": "Player", "component": "Transform"},
                         "slider": {"ref": "Canvas/inGameUI/Progress", "component": "Slider"}},
        "TimeCheck": {"timerText": text("inGameUI/txtTime")}}}


def mesh(name, shape, material, position, scale, rotation=None, children=None, active=True):
    out = {"name": name, "position": position, "scale": scale,
           "components": {"MeshRenderer": {"mesh": shape, "materials": [material]}}}
    if rotation:
        out["rotation"] = rotation
    if children:
        out["children"] = children
    if not active:
        out["active"] = False
    return out


# The castle square: laid out from the finish line (z = 0 here) by the level
# controller, whatever the map's length. The track runs on to z = 6, a ramp
# leads down to the square at the fight's ground height, and the castle
# stands at its far end.
FIGHT_Y = -2.55


def chest():
    """The bonus level's treasure: a chest to the right of the spot the hero
    jumps to, large enough to read beside the grown hero from the final view."""
    y = FIGHT_Y
    x, z, k = 1.8, 39.0, 1.7  # the chest's centre and its size against a plain box
    coins = {"name": "Coins", "position": [x, y + 0.9 * k, z], "children": [
        {"template": "ChestCoin", "name": "Coin"}]}
    return {"name": "Chest", "active": False, "components": {"ChestWin": {
        "nap": {"ref": "Combat/Chest/Lid"}, "coin": {"ref": "Combat/Chest/Coins/Coin"}},
        "Castel": {"posWin": {"ref": "Combat/Chest/posWin"}}}, "children": [
        {"name": "posWin", "position": [-1.6, y, 37]},
        mesh("Box", "cube", "ChestWood", [x, y + 0.6 * k, z], [2.6 * k, 1.2 * k, 1.6 * k]),
        mesh("Band", "cube", "Gold", [x, y + 0.6 * k, z], [2.7 * k, 0.2 * k, 1.65 * k]),
        {"name": "Lid", "position": [x, y + 1.2 * k, z + 0.8 * k], "children": [
            mesh("Top", "cube", "ChestWood", [0, 0.2 * k, -0.8 * k], [2.6 * k, 0.4 * k, 1.6 * k]),
            mesh("Lock", "cube", "Gold", [0, 0, -1.62 * k], [0.4 * k, 0.4 * k, 0.1 * k])]},
        coins]}


def combat():
    y = FIGHT_Y
    ground = [
        mesh("Approach", "cube", "Road", [0, -0.25, -7], [8, 0.5, 26]),
        mesh("ApproachGrassL", "cube", "Grass", [-29, -0.35, -7], [50, 0.5, 26]),
        mesh("ApproachGrassR", "cube", "Grass", [29, -0.35, -7], [50, 0.5, 26]),
        mesh("Ramp", "cube", "Road", [0, -1.5, 9], [8, 0.5, 6.6], rotation=[23, 0, 0]),
        mesh("Bank", "cube", "Grass", [0, -1.6, 9], [60, 0.3, 6.6], rotation=[23, 0, 0]),
        {"name": "Ground", "tag": "Ground", "position": [0, y - 0.25, 31],
         "components": {"MeshRenderer": {"mesh": "cube", "materials": ["Plaza"]},
                        "BoxCollider": {}}, "scale": [32, 0.5, 38]},
        mesh("Lawn", "cube", "Grass", [0, y - 0.4, 31], [120, 0.5, 60]),
    ]
    markers = [
        {"name": "posRandom", "position": [-3, y, 13], "components": {"RandomPosition": {"xDistance": 6, "zDistance": 4}}},
        {"name": "posMove", "position": [0, y, 22]},
        {"name": "posRandomEnemy", "position": [-3.5, y, 25],
         "components": {"RandomPosition": {"xDistance": 7, "zDistance": 3}}},
        {"name": "posSpawnBoss", "position": [0, y, 32]},
        {"name": "tower", "position": [8.5, y, 39]},
    ]
    show = [
        {"name": "explosion", "active": False, "position": [0, y + 8, 40], "components": {
            "ParticleSystem": {"loop": False, "duration": 1.0, "rateOverTime": 0, "bursts": [{"time": 0, "count": 120}],
                               "startLifetime": 2.4, "startSpeed": 9, "startSize": 1.8, "gravityModifier": 0.5,
                               "startColor": [1, 0.7, 0.2, 1], "endColor": [1, 0.2, 0.1, 0], "shapeAngle": 70,
                               "simulationSpace": "World"}}},
        {"name": "Fireworks", "children": [{"name": "Spot%d" % i, "position": [i * 4.5 - 9, y + 12 + (i % 2) * 2.5, 40]}
                                           for i in range(5)]},
    ]
    towns = [themes.town(i, y, "Combat") for i in range(len(themes.TOWNS))]
    return {"name": "Combat", "position": [0, 0, 200], "children": ground + markers + towns + [chest()] + show}


def theme_manager():
    """Dresses the level in the theme of the moment: sky, fog, roads, the town."""
    combat = lambda name: {"ref": "Combat/" + name, "component": "MeshRenderer"}  # noqa: E731
    return {"name": "ThemeManager", "components": {"ThemeManager": {
        "themedata": {"asset": "themes/Themes"},
        "roads": [combat("Approach"), combat("Ramp")],
        "grounds": [combat(name) for name in ("ApproachGrassL", "ApproachGrassR", "Bank", "Lawn")],
        "towns": [{"ref": "Combat/Town%d" % i} for i in range(len(themes.TOWNS))],
        "gameData": {"ref": "GameData", "component": "GameData"},
        "chest": {"ref": "Combat/Chest", "component": "ChestWin"}}}}


def sound_manager():
    settings = "Canvas/settingUI/Card/%sRow/%s"
    fields = {"music": {"ref": "SoundManager/Music", "component": "AudioSource"},
              "sound": {"ref": "SoundManager/Sound", "component": "AudioSource"},
              **{name: {"ref": settings % (name, name), "component": "Button"}
                 for name in ("btnVibrate", "btnSound", "btnMusic")},
              **{clip: clip for clip in ("win", "lose", "pop", "death", "upgrade", "connect", "coin")}}
    return {"name": "SoundManager", "components": {"SoundManager": fields}, "children": [
        {"name": "Music", "components": {"AudioSource": {"clip": "music", "loop": True, "volume": 0}}},
        {"name": "Sound", "components": {"AudioSource": {"playOnAwake": False}}}]}


def scene():
    movement = {
        "inGameUi": {"ref": "Canvas/inGameUI"},
        "retryUi": {"ref": "Canvas/retryUI"},
        "nextUi": {"ref": "Canvas/nextUI"},
        "upgradeUi": {"ref": "Canvas/upgradeUI"},
        "imgFinger": {"ref": "Canvas/upgradeUI/imgFinger", "component": "Image"},
        "coinFlight": {"ref": "Canvas/inGameUI/CoinFlights", "component": "CoinFlight"},
        # The leader leads its own crowd list: it fights and celebrates with it.
        "listAddPlayer": [{"ref": "Player"}],
    }
    return {"objects": [
        {"name": "GameData", "components": {"GameData": {}}},
        {"name": "TimePlay", "components": {"TimePlay": {}}},
        {"name": "NotifyManager", "components": {"NotifyManager": {}}},
        # Opens each kind of dialog frame; scripts call it to look at them.
        {"name": "DemoUI", "components": {"DemoUI": {}}},
        sound_manager(),
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 6.43, -11], "rotation": [22, 0, 0],
         "components": {"Camera": {}, "Follow": {}}},
        {"template": "Player", "name": "Player", "components": {"Movement": movement}},
        {"template": "MapLoader", "name": "MapLoader"},
        {"template": "LimitL", "name": "LimitL", "position": [-3.5, 0, 0]},
        {"template": "LimitR", "name": "LimitR", "position": [3.5, 0, 0]},
        # Each steered frame covers smoothMove (0.7) of normalSpeed x the finger's share of the screen's
        # width: at 18 a full-width swipe moves the leader 12.6 units, so a thumb's swipe over a bit more
        # than half the screen crosses the 7-unit track, and a lane's 2.3 units take a sixth of it.
        {"name": "ControlMove", "components": {"ControlMove": {
            "normalSpeed": 18,
            "player": {"ref": "Player", "component": "Transform"},
            "tranLimitL": {"ref": "LimitL", "component": "Transform"},
            "tranLimitR": {"ref": "LimitR", "component": "Transform"}}}},
        combat(),
        level_controller(),
        theme_manager(),
        canvas(),
        daily_panel(),
    ]}


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "level.json"), "w") as out:
        json.dump(scene(), out, indent=1)
        out.write("\n")
