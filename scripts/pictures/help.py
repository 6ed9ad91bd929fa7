"""The help and feedback pictures: the white paper plane on the round send
button of the feedback conversation."""

import os


def send_plane(kit, c, s):
    """A paper plane pointing up and to the right, with its fold."""
    kit.draw(c, kit.polygon([(s * 0.14, s * 0.48), (s * 0.86, s * 0.16), (s * 0.6, s * 0.86), (s * 0.46, s * 0.58)]),
             kit.WHITE)
    kit.draw(c, kit.segment(s * 0.46, s * 0.58, s * 0.86, s * 0.16, s * 0.05), (255, 177, 19))


def draw(root, kit):
    theme = os.path.join(root, "ResourcesForCommon.bundle", "default.theme")
    kit.icon(os.path.join(theme, "feedback_send@2x.png"), 20, lambda c, s: send_plane(kit, c, s))
