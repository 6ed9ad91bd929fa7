"""The interest circles' pictures: a circle's placeholder cover, the empty
circle list, the partner tab's background and its "more circles" plus, the
sort menu's check mark, and the hot topics' read and reply counters."""

import math
import os


def draw(root, kit):
    theme = os.path.join(root, "ResourcesForCommon.bundle", "default.theme")

    def at(folder, name):
        return os.path.join(folder, name + "@2x.png")

    # A circle without its own cover: three linked people on a soft orange square.
    def cover(c, s):
        kit.draw(c, kit.rect(0, 0, s, s, s * 0.18), (255, 236, 204))
        kit.glyph_circle(c, s * 0.64, kit.TARSEL, s * 0.18, s * 0.14)
    kit.icon(at(theme, "circle_default"), 60, cover)

    # The empty circle list: a grey ring of dots round a faint person.
    def empty(c, s):
        kit.draw(c, kit.ring(s / 2, s / 2, s * 0.4, s * 0.05), kit.LIGHT_GREY)
        for i in range(6):
            a = math.radians(90 + i * 60)
            kit.draw(c, kit.circle(s / 2 + math.cos(a) * s * 0.4, s / 2 - math.sin(a) * s * 0.4, s * 0.06),
                     kit.GREY)
        kit.glyph_person(c, s * 0.36, kit.LIGHT_GREY, s * 0.32, s * 0.3)
    kit.icon(at(os.path.join(theme, "emptyDataIcon.pics"), "empty_circle"), 100, empty)

    # The partner tab's background: a blue wash, lighter downwards, so the
    # white cards stand out and the list's white empty text can be read.
    bg = kit.Canvas(320, 480, ground=(58, 118, 178))
    for y in range(0, 480, 2):
        band = lambda x, yy, top=y: -1 if top <= yy < top + 2 else 1
        bg.paint(band, kit.WHITE, (0, y, 320, y + 2), 0.3 * y / 480)
    bg.save(at(theme, "circle_bg"))

    # The "more circles" card's plus: a light grey ring with a plus.
    def plus(c, s):
        kit.draw(c, kit.ring(s / 2, s / 2, s * 0.44, s * 0.04), kit.LIGHT_GREY)
        kit.glyph_plus(c, s * 0.5, kit.LIGHT_GREY, 0.08, s * 0.25, s * 0.25)
    kit.icon(at(theme, "veltraPlus"), 60, plus)

    # The sort menu's chosen row.
    kit.icon(at(theme, "checkmark"), 15, lambda c, s: kit.glyph_check(c, s, kit.TARSEL, 0.14))

    # The hot topics' counters: an eye for reads, a bubble for replies.
    def eye(c, s):
        kit.draw(c, kit.ring(s / 2, s / 2, s * 0.36, s * 0.1), kit.GREY)
        kit.draw(c, kit.circle(s / 2, s / 2, s * 0.14), kit.GREY)
    kit.icon(at(theme, "cirlcle_preview"), 12, eye)
    kit.icon(at(theme, "circle_comment"), 12, lambda c, s: kit.glyph_comment(c, s, kit.GREY))

    # The partner circle card's counters: a bubble for posts, a person for members.
    kit.icon(at(theme, "circle_comments"), 16, lambda c, s: kit.glyph_comment(c, s, kit.LIGHT_GREY))
    kit.icon(at(theme, "circle_users"), 16, lambda c, s: kit.glyph_person(c, s, kit.LIGHT_GREY))
