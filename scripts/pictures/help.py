"""The help and feedback pictures: the white paper plane on the round send
button of the feedback conversation, the questionnaire state tags and the
empty reward list."""

import os


def send_plane(kit, c, s):
    """A paper plane pointing up and to the right, with its fold."""
    kit.draw(c, kit.polygon([(s * 0.14, s * 0.48), (s * 0.86, s * 0.16), (s * 0.6, s * 0.86), (s * 0.46, s * 0.58)]),
             kit.WHITE)
    kit.draw(c, kit.segment(s * 0.46, s * 0.58, s * 0.86, s * 0.16, s * 0.05), (255, 177, 19))


def draw(root, kit):
    theme = os.path.join(root, "ResourcesForCommon.bundle", "default.theme")
    kit.icon(os.path.join(theme, "feedback_send@2x.png"), 20, lambda c, s: send_plane(kit, c, s))
    questionnaire_pictures(theme, kit)


def badge(kit, path, colour):
    """A plain rounded tag of 48 x 24 points in the colour; the row writes the state's words on it."""
    c = kit.Canvas(48, 24)
    kit.draw(c, kit.rect(1, 2, 47, 22, 10), colour)
    c.save(path)


def questionnaire_pictures(theme, kit):
    """The states of a questionnaire row as tags the row writes its words on:
    new (red), answered (green), expired (grey); and the empty reward
    list's clipboard."""
    badge(kit, os.path.join(theme, "question_new@2x.png"), (232, 72, 60))
    badge(kit, os.path.join(theme, "question_wrote@2x.png"), (92, 170, 80))
    badge(kit, os.path.join(theme, "question_overtime@2x.png"), (170, 170, 170))

    def clipboard(c, s):
        kit.draw(c, kit.rect(s * 0.22, s * 0.16, s * 0.78, s * 0.9, s * 0.06), (214, 222, 232))
        kit.draw(c, kit.rect(s * 0.38, s * 0.1, s * 0.62, s * 0.22, s * 0.04), (170, 184, 200))
        for row in range(4):
            y = s * (0.36 + row * 0.12)
            kit.draw(c, kit.circle(s * 0.33, y, s * 0.025), (150, 166, 186))
            kit.draw(c, kit.segment(s * 0.4, y, s * 0.68, y, s * 0.03), (150, 166, 186))
    empty = os.path.join(theme, "empty")
    os.makedirs(empty, exist_ok=True)
    kit.icon(os.path.join(empty, "km_empty_teacherQuestionnaire@2x.png"), 100, clipboard)
