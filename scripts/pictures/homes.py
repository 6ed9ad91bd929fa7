"""The pictures of the other editions' homes: the play mark of the slider
home's teaching-resource tiles and the cover the slider home's screen shell
shows, a school under a morning sky."""

import os


def draw(root, kit):
    theme = os.path.join(root, "ResourcesForCommon.bundle", "default.theme")

    def at(name):
        return os.path.join(theme, name + "@2x.png")

    # The play count's mark: a grey ring round a play triangle.
    def play(c, s):
        kit.draw(c, kit.ring(s / 2, s / 2, s * 0.44, s * 0.09), kit.GREY)
        kit.draw(c, kit.polygon([(s * 0.4, s * 0.3), (s * 0.72, s * 0.5), (s * 0.4, s * 0.7)]), kit.GREY)
    kit.icon(at("paly_image"), 15, play)

    # The cover: a pale sky falling to green fields, a sun, a school
    # building with its flag and a path to its door.
    width, height = 320, 504
    c = kit.Canvas(width, height)
    top, bottom = (196, 228, 246), (236, 246, 236)
    for y in range(height):
        t = y / (height - 1)
        colour = tuple(int(round(a + (b - a) * t)) for a, b in zip(top, bottom))
        c.paint(lambda x, yy: -1, colour, (0, y, width, y + 1))
    kit.draw(c, kit.circle(250, 90, 34), (255, 214, 102))
    kit.draw(c, kit.circle(250, 90, 48), (255, 236, 170), 0.35)
    kit.draw(c, kit.circle(70, 520, 230), (150, 204, 140))
    kit.draw(c, kit.circle(290, 560, 240), (128, 190, 122))
    # The building: a body, a roof band, windows in rows and a door.
    kit.draw(c, kit.rect(70, 230, 250, 360, 4), (250, 250, 246))
    kit.draw(c, kit.rect(62, 218, 258, 236, 3), (230, 96, 74))
    kit.draw(c, kit.rect(140, 180, 180, 230, 3), (250, 250, 246))
    kit.draw(c, kit.circle(160, 200, 11), (120, 170, 214))
    for row in range(2):
        for col in range(5):
            x = 84 + col * 32
            y = 250 + row * 38
            if col == 2 and row == 1:
                continue
            kit.draw(c, kit.rect(x, y, x + 20, y + 22, 2), (120, 170, 214))
    kit.draw(c, kit.rect(146, 300, 174, 360, 3), (176, 112, 80))
    kit.draw(c, kit.segment(160, 180, 160, 140, 2), kit.DARK)
    kit.draw(c, kit.polygon([(161, 140), (186, 147), (161, 154)]), kit.RED)
    kit.draw(c, kit.polygon([(146, 360), (174, 360), (200, 504), (120, 504)]), (236, 222, 190))
    # Two round trees beside it.
    for x in (40, 282):
        kit.draw(c, kit.rect(x - 4, 320, x + 4, 362, 2), (140, 100, 70))
        kit.draw(c, kit.circle(x, 312, 24), (96, 170, 100))
    c.save(at("slider_home_cover"))
