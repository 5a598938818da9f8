#!/usr/bin/env python3
"""Writes the front end's replays: pad buttons per frame (60 frames a second) that walk the
logos, the title and the menus as a player would. Each press holds a button for 3 frames and
lets go for 12. Run it from this folder after changing a walk; the golden screens follow."""

UP, RIGHT, DOWN, LEFT, ACTION = 1 << 2, 1 << 3, 1 << 4, 1 << 5, 1 << 6
TITLE = 560 + 90  # the logos end after 9 s; the title's words have landed 1.5 s later

WALKS = {
    # Two players: 2player game, levels 3 and 6, 5 rounds, como and lola, underwater.
    "front-2p": ["action", "down", "action", "down", "down", "action", "down", "down", "down", "down", "down",
                 "action", "down", "down", "action", "down", "action", "down", "down", "action", "down", "down",
                 "action"],
    # Two players through the pages with right, without confirming, to caribbean.
    "front-2p-right": ["action", "down", "right", "right", "right", "right", "right", "right", "down", "action"],
    # One player: 1player game, level 1 (the only one open), pisa, then the stage intro and the match.
    "front-1p": ["action", "action", "down", "down", "down", "down", "action", "action"],
    # The options page toggled, back, the quit page left with "no", then "yes" and the credits.
    "front-options-quit": ["action", "down", "down", "action", "action", "down", "action", "down", "action",
                           "down", "action", "down", "down", "action", "action", "action", "up", "action"],
}
BUTTONS = {"up": UP, "right": RIGHT, "down": DOWN, "left": LEFT, "action": ACTION}


def write(name, steps):
    frames = [0] * TITLE
    for step in steps:
        frames += [BUTTONS[step]] * 3 + [0] * 12
    frames += [0] * 60
    with open(name + ".replay", "w") as out:
        out.write("# %s: written by make_front_replays.py; step n is pressed at frame %d + 15 n\n" % (name, TITLE))
        for mask in frames:
            out.write("%x 0\n" % mask)


for name, steps in WALKS.items():
    write(name, steps)
