"""Banner hooks and the share button: which panels switch the banner formats when shown.

A full screen carries Screens_AdManager (standard and adaptive banners), the gameplay view
GamePlay_AdManager (the standard banner only), a dialog DialogScreens_AdManager (rectangle and
adaptive banners). The menu and gameplay generators call these on their panels.
"""

SCREENS = "Screens_AdManager"
GAMEPLAY = "GamePlay_AdManager"
DIALOG = "DialogScreens_AdManager"

SHARE_SUBJECT = "Groundworks"
SHARE_BODY = "Drive diggers, loaders and rollers on short building sites. Come and play Groundworks!"


def hook(entry, kind):
    """Adds the banner hook `kind` to a panel entry (an object or a prefab root)."""
    entry.setdefault("components", []).append({"type": kind})
    return entry


def menu_hooks(ui):
    """The main menu's panels, by id: the home screen, and the dialogs over it."""
    kinds = {"home": SCREENS, "coinspanel": DIALOG, "nocash": DIALOG, "exit": DIALOG}
    for entry in ui:
        kind = kinds.get(entry.get("id"))
        if kind:
            hook(entry, kind)
    return ui


def share_button(button):
    """Makes `button` (a menu button entry) hand the share text to the share sheet."""
    button["components"].append({"type": "ShareAppLink", "subject": SHARE_SUBJECT,
                                 "body": SHARE_BODY})
    for c in button["components"]:
        if c.get("type") == "Button":
            c["onClick"] = [{"target": {"ref": button["id"]}, "component": "ShareAppLink",
                             "op": "shareText"}]
    return button
