"""The app market's blackboard: the week marker, a white pin with a green rim."""

import os


def draw(root, kit):
    theme = os.path.join(root, "ResourcesForCommon.bundle", "default.theme")

    def marker(c, s):
        kit.draw(c, kit.circle(s / 2, s / 2, s / 2), (70, 184, 127))
        kit.draw(c, kit.circle(s / 2, s / 2, s * 0.38), (55, 118, 191))
    kit.icon(os.path.join(theme, "img@2x.png"), 28, marker)
