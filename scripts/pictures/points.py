"""The points screens' pictures: the pets of the exchange alerts, the
coming-soon goods picture, the head card's side ornaments and button icons,
the card's avatar placeholder and the two pictures on how a teacher or a
parent earns points."""

import os

ORANGE = (255, 177, 19)
DEEP_GREEN = (0, 138, 69)
PALE = (245, 244, 245)
CREAM = (255, 236, 196)


def pet(kit, path, size, happy):
    """A round orange cat: ears, eyes and a mouth; happy it smiles beside a check, else it wonders."""
    c = kit.Canvas(size, size)
    s = size
    head = (s * 0.46, s * 0.56, s * 0.34)
    for side in (-1, 1):
        ex = head[0] + side * head[2] * 0.62
        kit.draw(c, kit.polygon([(ex - s * 0.12, head[1] - head[2] * 0.55), (ex + s * 0.12, head[1] - head[2] * 0.55),
                                 (ex + side * s * 0.04, head[1] - head[2] * 1.25)]), ORANGE)
    kit.draw(c, kit.circle(*head), ORANGE)
    kit.draw(c, kit.circle(head[0], head[1] + head[2] * 0.28, head[2] * 0.5), CREAM)
    for side in (-1, 1):
        ex, ey = head[0] + side * head[2] * 0.4, head[1] - head[2] * 0.12
        if happy:
            kit.draw(c, kit.arc(ex, ey + s * 0.02, s * 0.05, s * 0.022, 200, 140), kit.DARK)
        else:
            kit.draw(c, kit.circle(ex, ey, s * 0.045), kit.DARK)
    mouth_y = head[1] + head[2] * 0.3
    if happy:
        kit.draw(c, kit.arc(head[0], mouth_y - s * 0.03, s * 0.08, s * 0.022, 20, 140), kit.DARK)
        kit.draw(c, kit.circle(s * 0.82, s * 0.24, s * 0.15), kit.GREEN)
        kit.glyph_check(c, s * 0.2, kit.WHITE, 0.16, s * 0.72, s * 0.14)
    else:
        kit.draw(c, kit.circle(head[0], mouth_y, s * 0.03), kit.DARK)
        kit.draw(c, kit.circle(s * 0.84, s * 0.22, s * 0.14), kit.WHITE)
        kit.glyph_question(c, s * 0.2, ORANGE, s * 0.74, s * 0.12)
    c.save(path)


def coming_soon(kit, path):
    c = kit.Canvas(70, 70, ground=PALE)
    kit.draw(c, kit.frame(12, 18, 58, 56, 4, 2.5), kit.LIGHT_GREY)
    kit.draw(c, kit.rect(12, 18, 58, 28, 4), kit.LIGHT_GREY)
    kit.draw(c, kit.rect(33, 18, 37, 56), kit.LIGHT_GREY)
    kit.glyph_clock(c, 18, kit.GREY, 42, 40)
    c.save(path)


def side_ornament(kit, path, mirrored):
    """Coins and sparkles fading out from the card's edge."""
    c = kit.Canvas(65, 128)
    spots = [(18, 28, 10, 0.55), (40, 62, 7, 0.4), (20, 96, 12, 0.5), (50, 108, 5, 0.3)]
    for x, y, r, alpha in spots:
        cx = 65 - x if mirrored else x
        kit.draw(c, kit.circle(cx, y, r), kit.WHITE, alpha * 0.6)
        kit.draw(c, kit.ring(cx, y, r * 0.65, r * 0.18), kit.WHITE, alpha)
    for x, y in ((46, 20), (10, 70), (54, 84)):
        cx = 65 - x if mirrored else x
        kit.draw(c, kit.segment(cx - 4, y, cx + 4, y, 1.6), kit.WHITE, 0.7)
        kit.draw(c, kit.segment(cx, y - 4, cx, y + 4, 1.6), kit.WHITE, 0.7)
    c.save(path)


def gift_icon(kit, path):
    def paint(c, s):
        kit.draw(c, kit.rect(s * 0.14, s * 0.42, s * 0.86, s * 0.9, s * 0.06), DEEP_GREEN)
        kit.draw(c, kit.rect(s * 0.08, s * 0.3, s * 0.92, s * 0.46, s * 0.05), DEEP_GREEN)
        kit.draw(c, kit.rect(s * 0.45, s * 0.3, s * 0.55, s * 0.9), kit.WHITE, 0.9)
        for side in (-1, 1):
            kit.draw(c, kit.ring(s * (0.5 + side * 0.14), s * 0.2, s * 0.1, s * 0.06), DEEP_GREEN)
    kit.icon(path, 20, paint)


def record_icon(kit, path):
    def paint(c, s):
        kit.draw(c, kit.frame(s * 0.16, s * 0.08, s * 0.84, s * 0.92, s * 0.08, s * 0.08), DEEP_GREEN)
        for k in (0.32, 0.5, 0.68):
            kit.draw(c, kit.segment(s * 0.3, s * k, s * 0.7, s * k, s * 0.07), DEEP_GREEN)
    kit.icon(path, 20, paint)


def avatar(kit, path):
    def paint(c, s):
        kit.draw(c, kit.circle(s / 2, s / 2, s / 2), kit.LIGHT_GREY)
        kit.glyph_person(c, s * 0.6, kit.WHITE, s * 0.2, s * 0.2)
    kit.icon(path, 70, paint)


def earning(kit, path, glyphs, ground):
    """Three ways of earning, each a white disc with its glyph, leading by arrows to a pile of coins."""
    c = kit.Canvas(320, 160, ground=ground)
    kit.draw(c, kit.rect(12, 14, 308, 146, 10), kit.WHITE, 0.35)
    for i, glyph in enumerate(glyphs):
        cx = 48 + i * 76
        kit.draw(c, kit.circle(cx, 72, 26), kit.WHITE)
        glyph(c, 28, ORANGE, cx - 14, 58)
        kit.draw(c, kit.rect(cx - 18, 112, cx + 18, 118, 3), kit.WHITE, 0.8)
        ax = cx + 32
        kit.draw(c, kit.segment(ax, 72, ax + 12, 72, 2.5), kit.WHITE)
        kit.draw(c, kit.polygon([(ax + 16, 72), (ax + 10, 67), (ax + 10, 77)]), kit.WHITE)
    for k, y in enumerate((96, 84, 72, 60)):
        kit.draw(c, kit.rect(256, y, 292, y + 10, 5), (230, 150, 0) if k % 2 else ORANGE)
    kit.draw(c, kit.circle(274, 46, 12), ORANGE)
    kit.draw(c, kit.ring(274, 46, 8, 1.8), kit.WHITE)
    c.save(path)


def draw(root, kit):
    theme = os.path.join(root, "ResourcesForCommon.bundle", "default.theme")

    def at(name):
        return os.path.join(theme, name + "@2x.png")

    pet(kit, at("alertPet"), 90, happy=False)
    pet(kit, at("alertSucPet"), 95, happy=True)
    coming_soon(kit, at("commingSoon"))
    side_ornament(kit, at("point_left_icon"), mirrored=False)
    side_ornament(kit, at("point_right_icon"), mirrored=True)
    gift_icon(kit, at("gift"))
    record_icon(kit, at("pointCoverRecord"))
    avatar(kit, at("avater_default"))
    earning(kit, at("howToMakePointsForTeachers"), (kit.glyph_pencil, kit.glyph_megaphone, kit.glyph_book),
            (255, 196, 72))
    earning(kit, at("howToMakePointsForParents"), (kit.glyph_calendar, kit.glyph_share, kit.glyph_heart),
            (255, 186, 96))
