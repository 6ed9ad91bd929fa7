"""The learning apps' pictures: the home grids' further tools, the app
placeholder and its "ordered" corner mark, the filter arrows, the study tab's
header picture and search icon, the price tag of the detail, and the check mark
of the authorisation screen."""

import os


def draw(root, kit):
    theme = os.path.join(root, "ResourcesForCommon.bundle", "default.theme")

    def at(folder, name):
        return os.path.join(folder, name + "@2x.png")

    # The further tools of the home and market grids, as the other tools are drawn.
    for name, colour, glyph in (("comment_student", (255, 111, 0), kit.glyph_comment),
                                ("electron_magazine", (96, 125, 139), kit.glyph_news),
                                ("online_server", (0, 150, 136), kit.glyph_bubble)):
        kit.disc_icon(at(theme, name), 50, colour, glyph)

    # An app's icon until its own comes: a soft rounded square with a box.
    def placeholder(c, s):
        kit.draw(c, kit.rect(0, 0, s, s, s * 0.2), (236, 239, 241))
        kit.glyph_box(c, s * 0.56, kit.LIGHT_GREY, s * 0.22, s * 0.22)
    kit.icon(at(theme, "businessCombo"), 60, placeholder)

    # The "ordered" corner mark: an orange triangle over the icon's top left with a white check.
    def ordered(c, s):
        kit.draw(c, kit.polygon([(0, 0), (s, 0), (0, s)]), (255, 126, 36))
        kit.glyph_check(c, s * 0.42, kit.WHITE, 0.14, s * 0.06, s * 0.08)
    kit.icon(at(theme, "ordered"), 30, ordered)

    # The filter bar's arrows.
    kit.icon(at(theme, "ry_down"), 23, lambda c, s: kit.glyph_chevron(c, s * 0.5, kit.GREY, "down", 0.14,
                                                                      s * 0.25, s * 0.25))
    kit.icon(at(theme, "ry_up"), 23, lambda c, s: kit.glyph_chevron(c, s * 0.5, kit.TARSEL, "up", 0.14,
                                                                    s * 0.25, s * 0.25))

    # The study tab's header: a warm sky with soft hills and a stack of books.
    header = kit.Canvas(320, 120, ground=(255, 224, 178))
    for y in range(120):
        header.paint(lambda x, yy: -1, kit.WHITE, (0, y, 320, y + 1), 0.5 * (1 - y / 120) ** 2)
    kit.draw(header, kit.circle(270, 34, 20), (255, 241, 118))
    kit.draw(header, kit.circle(60, 190, 110), (255, 204, 128))
    kit.draw(header, kit.circle(250, 200, 120), (255, 183, 77))
    for i, colour in enumerate(((239, 83, 80), (66, 165, 245), (102, 187, 106))):
        y = 88 - i * 12
        kit.draw(header, kit.rect(128 + i * 4, y, 196 - i * 4, y + 10, 2), colour)
        kit.draw(header, kit.rect(132 + i * 4, y + 3, 190 - i * 4, y + 5, 1), kit.WHITE, 0.7)
    header.save(at(theme, "study_background"))

    # The search entry's magnifier.
    kit.icon(at(theme, "gray_search_icon"), 14, lambda c, s: kit.glyph_magnifier(c, s, kit.GREY))

    # The detail's price tag: a red label with a notch at its left edge.
    tag = kit.Canvas(75, 20)
    kit.draw(tag, kit.cut(kit.rect(0, 0, 75, 20, 3), kit.circle(0, 10, 4)), (239, 83, 80))
    tag.save(at(theme, "free_red"))

    # The authorisation screen's check mark: a green disc with a white check.
    kit.icon(at(os.path.join(root, "ResourcesForCommon.bundle"), "check_selected"), 18, lambda c, s: (kit.draw(c, kit.circle(s / 2, s / 2, s / 2), (23, 172, 21)),
                                                           kit.glyph_check(c, s * 0.6, kit.WHITE, 0.14, s * 0.2,
                                                                           s * 0.22)))
