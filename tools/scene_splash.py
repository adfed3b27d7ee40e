"""The splash scene: the artwork, the game's name, and the sound, then on to the main menu."""
from scene_ui import GAME_NAME, tr, _object, centred, fill_parent, image, rect, text


def splash_scene(canvas, receiver):
    # The artwork keeps its shape and covers the screen's width in landscape; in portrait the
    # dusk colours above and the road colour below fill the rest.
    ui = [
        image("Sky", rect((0, 0.5), (1, 1)), colour="#262c54"),
        image("Road", rect((0, 0), (1, 0.5)), colour="#303238"),
        image("Artwork", rect((0.5, 0.5), (0.5, 0.5), size=(1920, 1080)), sprite="splash", preserve=True),
        image("TitleBand", rect((0.5, 1), (0.5, 1), pos=(0, -70), size=(900, 230), pivot=(0.5, 1)), sprite="bar",
              colour="#0b0f1488", children=[
                  text("Title", rect((0, 0.4), (1, 1)), GAME_NAME, 110, "#ffe0a8"),
                  text("Subtitle", rect((0, 0), (1, 0.4)), tr("splash.subtitle"), 44, "#f3e9d2")]),
    ]
    return {"objects": [
        receiver(),
        canvas("Canvas", ui),
        {"name": "Splash", "components": [
            {"type": "AudioSource", "id": "splashAudio", "fields": {"clip": "sounds/splash.wav", "playOnCreate": False}},
            {"type": "SplashScreen", "fields": {"splash_Audio": "splashAudio"}}]},
    ]}
