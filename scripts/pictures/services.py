"""The service screens' pictures: the SMS-sent confirmation's envelope, the
summary panel's frame and its mailbox, the three ways to open a service
(scanning, the form, the hotline), the family list's expand arrows, the
add-student banner, the two input rows behind the new student's fields and
the phone icon."""

import os


def draw(root, kit):
    theme = os.path.join(root, "ResourcesForCommon.bundle", "default.theme")
    W = kit.WHITE
    ORANGE = (255, 152, 0)
    SOFT = (255, 243, 224)

    def at(name):
        path = os.path.join(theme, name + "@2x.png")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        return path

    # The confirmation: a green disc with a white envelope and a check.
    def sent(c, s):
        kit.draw(c, kit.circle(s * 0.5, s * 0.5, s * 0.46), (102, 187, 106))
        kit.draw(c, kit.rect(s * 0.24, s * 0.32, s * 0.76, s * 0.66, s * 0.04), W)
        kit.draw(c, kit.polyline([(s * 0.26, s * 0.35), (s * 0.5, s * 0.52), (s * 0.74, s * 0.35)], s * 0.04),
                 (102, 187, 106))
        kit.draw(c, kit.circle(s * 0.72, s * 0.68, s * 0.13), (56, 142, 60))
        kit.glyph_check(c, s * 0.18, W, 0.16, s * 0.63, s * 0.59)
    kit.icon(at("register.pics/register_done"), 100, sent)

    # The summary panel's frame: a white card with a soft orange border, stretched by its 7-point caps.
    panel = kit.Canvas(40, 40)
    kit.draw(panel, kit.rect(0, 0, 40, 40, 6), (255, 224, 178))
    kit.draw(panel, kit.rect(1, 1, 39, 39, 5), W)
    panel.save(at("register.pics/register_userinfo"))

    # The mailbox beside the prompt: a post box with an envelope going in.
    mailbox = kit.Canvas(89.5, 62.5)
    kit.draw(mailbox, kit.rect(12, 18, 62, 58, 8), ORANGE)
    kit.draw(mailbox, kit.rect(20, 28, 54, 34, 2), (191, 54, 12))
    kit.draw(mailbox, kit.rect(35, 56, 39, 62.5), (121, 85, 72))
    kit.draw(mailbox, kit.rect(52, 4, 86, 26, 2), W)
    kit.draw(mailbox, kit.frame(52, 4, 86, 26, 2, 1.5), (189, 189, 189))
    kit.draw(mailbox, kit.polyline([(53, 6), (69, 17), (85, 6)], 1.5), (189, 189, 189))
    mailbox.save(at("register.pics/register_mailbox"))

    # The three ways: a rounded card each, with the way's picture at the left
    # and soft bars standing for its lines at the right.
    def way(name, height, colour, glyph):
        c = kit.Canvas(291, height)
        kit.draw(c, kit.rect(0, 0, 291, height, 10), colour)
        kit.draw(c, kit.circle(62, height / 2, 40), W, 0.9)
        glyph(c, 44, colour, 40, height / 2 - 22)
        for i, width in enumerate((150, 120, 90)):
            y = height / 2 - 26 + i * 22
            kit.draw(c, kit.rect(124, y, 124 + width, y + 10, 5), W, 0.85 if i == 0 else 0.55)
        c.save(at(name))
    way("register.pics/register_func_01", 136, (66, 165, 245), kit.glyph_qr)
    way("register.pics/register_func_02", 136, (255, 167, 38), kit.glyph_pencil)
    way("register.pics/register_func_03", 114, (102, 187, 106), kit.glyph_phone)

    # The expand arrows of a group or package row.
    kit.icon(at("services.pics/expand_arrow_down"), 12,
             lambda c, s: kit.glyph_chevron(c, s * 0.9, kit.GREY, "down", 0.16, s * 0.05, s * 0.05))
    kit.icon(at("services.pics/expand_arrow_up"), 12,
             lambda c, s: kit.glyph_chevron(c, s * 0.9, ORANGE, "up", 0.16, s * 0.05, s * 0.05))

    # The add-student banner: a warm strip with a person and a plus.
    banner = kit.Canvas(300, 80)
    kit.draw(banner, kit.rect(0, 0, 300, 80, 8), SOFT)
    kit.draw(banner, kit.circle(250, 40, 50), (255, 224, 178))
    kit.draw(banner, kit.circle(46, 40, 26), ORANGE)
    kit.glyph_person(banner, 30, W, 31, 25)
    kit.draw(banner, kit.circle(64, 58, 10), (56, 142, 60))
    kit.glyph_plus(banner, 12, W, 0.18, 58, 52)
    for i, width in enumerate((140, 100)):
        y = 28 + i * 16
        kit.draw(banner, kit.rect(90, y, 90 + width, y + 8, 4), ORANGE, 0.7 if i == 0 else 0.4)
    banner.save(at("add_Student_bg"))

    # The two input rows of the new student: white with a light line between them.
    for name, top, bottom in (("cell_BackImage_Top", True, False), ("cell_BackImage_Bottom", False, True)):
        c = kit.Canvas(320, 49)
        kit.draw(c, kit.rect(0, 0, 320, 49), W)
        kit.draw(c, kit.rect(0, 48, 320, 49), (224, 224, 224))
        if top:
            kit.draw(c, kit.rect(0, 0, 320, 0.5), (224, 224, 224))
        c.save(at(name))

    # The parent phone's icon.
    kit.icon(at("phone_icon"), 24, lambda c, s: kit.glyph_phone(c, s * 0.84, kit.GREY, s * 0.08, s * 0.08))
