#!/usr/bin/env python3
"""Writes the interface templates in the level scene's style: the overlay
canvas "CanvasFrame" and the dialog frames "PanelConfirm", "PanelRate" and
"PanelNotice"; the upgrade burst "UpgradeEffect"; the skin shop's item
"ButtonShop"; the level list's button "ButtonLevel". Run from anywhere:
    python3 data/templates/make_ui_templates.py
"""
import json
import os
import sys

sys.dont_write_bytecode = True

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "scenes"))
import make_level as style  # noqa: E402  (the shared look: colours, cards, buttons)
from make_level import rect, stretch, node, image, label, button  # noqa: E402


def write(name, value):
    with open(os.path.join(HERE, name + ".json"), "w") as f:
        json.dump(value, f, indent=1)
        f.write("\n")


def canvas_frame():
    # Above the level scene's canvases: a frame covers every panel.
    return {"name": "CanvasFrame", "components": {"Canvas": {"sortingOrder": 20}, "RectTransform": stretch()}}


def frame(name, accent, answers, card=(880, 760)):
    """A shade over the screen with a card: title bar, close control, content and the answer buttons."""
    w, h = card
    path = name + "/Card/"
    children = [
        node("Header", rect((0, h / 2 - 90), (w - 40, 140)), image("RoundedRect", accent), [
            label("txtTitle", "", rect((0, 0), (w - 240, 140)), size=72)]),
        button("btnClose", rect((w / 2 - 70, h / 2 - 90), (130, 130)), style.RED, text="X", text_size=60),
        label("txtContent", "", rect((0, 40), (w - 120, 300)), size=52, color=style.INK),
    ]
    fields = {"btnClose": {"ref": path + "btnClose", "component": "Button"},
              "txtTitle": {"ref": path + "Header/txtTitle", "component": "Text"},
              "txtContent": {"ref": path + "txtContent", "component": "Text"}}
    for field, text, colour, icon, x, width in answers:
        children.append(button(field, rect((x, -h / 2 + 130), (width, 150)), colour, text=text, icon=icon,
                               text_size=64))
        fields[field] = {"ref": path + field, "component": "Button"}
    return {"name": name, "components": {"RectTransform": stretch(), **image(None, style.SHADE),
                                          "PanelConfirm": fields},
            "children": [node("Card", rect((0, 0), card), image("RoundedRect", style.CARD), children)]}


def upgrade_effect():
    """Rising icons over an upgrade button; the icon is copied for each one."""
    return {"name": "UpgradeEffect", "active": False,
            "components": {"RectTransform": stretch(), "UpgradeEffect": {
                "imgUpgrade": {"ref": "UpgradeEffect/Icon", "component": "Image"},
                "damage": "IconSword", "coin": "Coin", "heal": "IconHeart", "timeWait": 0.025}},
            "children": [node("Icon", rect((0, 0), (96, 96)), image("IconSword", sliced=False, raycast=False),
                              active=False)]}


def button_shop():
    """A skin shop item: the skin's icon and, until it is owned, its price."""
    ref = lambda child, comp: {"ref": "ButtonShop/" + child, "component": comp}
    return {"name": "ButtonShop", "active": False, "components": {
        "RectTransform": rect((0, 0), (250, 250)), **image("RoundedRect", style.CARD),
        "Button": {},
        "ButtonShop": {"objPrice": {"ref": "ButtonShop/objPrice"}, "icon": ref("icon", "Image"),
                       "txtPrice": ref("objPrice/txtPrice", "Text"),
                       "clChoose": style.GREEN, "clNormal": [0.86, 0.84, 0.8, 1]}},
        "children": [
            node("icon", rect((0, 22), (170, 170)), image(None, sliced=False, raycast=False)),
            node("objPrice", rect((0, -88), (200, 62)), image("RoundedRect", style.INK, raycast=False), [
                node("Coin", rect((-62, 0), (46, 46)), image("Coin", sliced=False, raycast=False)),
                label("txtPrice", "500", rect((22, 0), (120, 56)), size=40, color=style.GOLD)]),
        ]}


def button_level():
    """A level list button: the level number, or the lock while the level is not reached."""
    return {"name": "ButtonLevel", "active": False, "components": {
        "RectTransform": rect((0, 0), (170, 170)), **image("RoundedRect", style.PURPLE),
        "Button": {},
        "ButtonLevel": {"txtLevel": {"ref": "ButtonLevel/txtLevel", "component": "Text"},
                        "iconLock": {"ref": "ButtonLevel/iconLock"}}},
        "children": [
            label("txtLevel", "1", rect((0, 0), (160, 120)), size=76),
            node("iconLock", rect((0, 0), (96, 96)), image("Lock", sliced=False, raycast=False), active=False),
        ]}


def main():
    write("CanvasFrame", canvas_frame())
    write("PanelConfirm", frame("PanelConfirm", style.BLUE, [
        ("btnNo", "NO", style.RED, None, -200, 340), ("btnYes", "YES", style.GREEN, None, 200, 340)]))
    write("PanelRate", frame("PanelRate", style.GOLD, [
        ("btnNo", "LATER", style.PURPLE, None, -200, 340), ("btnYes", "RATE", style.GREEN, "Star", 200, 340)]))
    write("UpgradeEffect", upgrade_effect())
    write("ButtonShop", button_shop())
    write("ButtonLevel", button_level())
    write("PanelNotice", frame("PanelNotice", style.ORANGE, [("btnYes", "OK", style.GREEN, None, 0, 440)]))


if __name__ == "__main__":
    main()
