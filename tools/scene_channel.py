"""The channel panel: the host's channel services behind one button of the menu.

ADEvent sits on "ChannelServices", which is always active, so it asks for the channel
configuration as the scene loads; the panel itself ("ChannelPanel") opens and closes through
PanelSwitch. Sizes are units of the 1920x1080 menu canvas (1080 wide in portrait).
"""
from scene_consent import INK, PAPER, privacy_text_view
from scene_ui import tr, UI_LAYER, back_key, backdrop, button, centred, fill_parent, image, rect, shrink_to_fit, text


def _call(target, component, op):
    return [{"target": target, "component": component, "op": op}]


def _panel(op):
    return _call("channelServices", "ADEvent", op)


def channel_button(pos=(-230, 100), anchor=(1, 0)):
    """The menu button that opens the channel panel."""
    return button("ChannelButton", rect(anchor, anchor, pos=pos, size=(380, 110)), tr("channel.title"),
                  _call("channelServices", "PanelSwitch", "Open"), colour="#5f8a8b", label_size=40)


def logout_confirm():
    """Asks before logging out, over the channel panel: yes closes both and logs out (the host's
    notice then shows over the menu alone), no goes back to the panel."""
    close = _call("channelPanel", "PanelSwitch", "Close")
    panel = shrink_to_fit(image("Panel", centred((0, 0), (820, 520)), sprite="panel_wide", colour=PAPER, children=[
        text("Title", rect((0, 1), (1, 1), pos=(0, -70), size=(0, 90)), tr("channel.logout_confirm_title"), 52, INK),
        text("Question", rect((0.5, 0.5), (0.5, 0.5), pos=(0, 30), size=(700, 170)), tr("channel.logout_confirm_text"),
             34, INK),
        button("LogoutYesButton", rect((0.5, 0), (0.5, 0), pos=(-180, 95), size=(320, 100)), tr("channel.logout_yes"),
               close + _call("channelServices", "PanelSwitch", "Close") + _panel("Logout"), colour="#b0563f",
               label_size=38),
        button("LogoutNoButton", rect((0.5, 0), (0.5, 0), pos=(180, 95), size=(320, 100)), tr("channel.logout_no"),
               close, colour="#4caf50", label_size=38, oid="logoutNoButton"),
    ]))
    return back_key({"name": "LogoutConfirm", "id": "logoutConfirm", "layer": UI_LAYER, "active": False,
                     "components": [fill_parent()], "children": [backdrop(), panel]}, "logoutNoButton")


def channel_panel():
    def row(y):
        return rect((0.5, 1), (0.5, 1), pos=(0, y), size=(620, 100))

    privacy = {"name": "PrivacyEntries", "id": "privacyEntries", "layer": UI_LAYER,
               "components": [row(-300)], "children": [
                   button("PrivacyButton", rect((0, 0.5), (0, 0.5), pos=(150, 0), size=(300, 100)), tr("common.privacy_policy"),
                          _panel("yinsi"), colour="#d8c3a5", label_size=36, label_colour=INK),
                   button("PrivacyTextButton", rect((1, 0.5), (1, 0.5), pos=(-150, 0), size=(300, 100)),
                          tr("common.read_all"), _call("privacyText", "JPPDetails", "show"), colour="#d8c3a5",
                          label_size=36, label_colour=INK)]}
    more = button("MoreGameButton", row(-180), tr("channel.more_games"),
                  _panel("More"), colour="#e0a33a", label_size=40, oid="moreGame")
    # Logging out wipes the player's progress: it asks first (logout_confirm).
    logout = button("LogoutButton", row(-420), tr("channel.logout"), _call("channelPanel", "PanelSwitch", "Open"),
                    colour="#b0563f", label_size=40, oid="logoutButton")
    mail = text("MailLine", rect((0.5, 1), (0.5, 1), pos=(0, -525), size=(800, 60)), tr("channel.mail_line", ""), 34, INK,
                oid="mailLine")
    panel = shrink_to_fit(image("Panel", centred((0, 0), (900, 780)), sprite="panel_wide", colour=PAPER, children=[
        text("Title", rect((0, 1), (1, 1), pos=(0, -75), size=(0, 100)), tr("channel.title"), 60, INK),
        more, privacy, logout, mail,
        button("ExitButton", rect((0.5, 0), (0.5, 0), pos=(-170, 100), size=(300, 100)), tr("channel.exit"),
               _panel("Quit"), colour="#6b7a8f", label_size=40),
        button("ChannelCloseButton", rect((0.5, 0), (0.5, 0), pos=(170, 100), size=(300, 100)), tr("common.back"),
               _call("channelServices", "PanelSwitch", "Close"), colour="#4caf50", label_size=40,
               oid="channelCloseButton"),
    ]))
    view = back_key({"name": "ChannelPanel", "id": "channelPanel", "layer": UI_LAYER, "active": False,
                     "components": [fill_parent(), {"type": "PanelSwitch", "fields": {"panel": "logoutConfirm"}}],
                     "children": [backdrop(), panel, logout_confirm()]}, "channelCloseButton")
    return {"name": "ChannelServices", "id": "channelServices", "layer": UI_LAYER, "components": [
        fill_parent(),
        {"type": "ADEvent", "fields": {"Email": "mailLine", "MoreGame": "moreGame", "YsclBtn": "privacyEntries",
                                        "LogoutBtn": "logoutButton", "CountNum": 2}},
        {"type": "PanelSwitch", "fields": {"panel": "channelPanel"}}],
        "children": [view]}


def channel_ui(button_pos=(-230, 100), button_anchor=(1, 0)):
    """The button, the panel and the privacy-text view it opens, in draw order."""
    return [channel_button(button_pos, button_anchor), channel_panel(), privacy_text_view(k=1.8, font=16)]
