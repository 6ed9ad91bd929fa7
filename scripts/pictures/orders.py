"""The ordering screens' pictures: the mark of the order confirmation, the
order result's picture and the band behind it, the sharing screen's banner
and the person icon beside its phone field."""

import os


def draw(root, kit):
    theme = os.path.join(root, "ResourcesForCommon.bundle", "default.theme")
    W = kit.WHITE
    BLUE = (50, 128, 190)
    SKY = (220, 234, 243)

    def at(name):
        path = os.path.join(theme, name + "@2x.png")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        return path

    # The order confirmation: a blue disc with a white check.
    def confirm(c, s):
        kit.draw(c, kit.circle(s * 0.5, s * 0.5, s * 0.48), BLUE)
        kit.glyph_check(c, s * 0.56, W, 0.14, s * 0.22, s * 0.22)
    kit.icon(at("comfirmIcon"), 52, confirm)

    # The order result: a card of a service with a check, a small person beside it.
    result = kit.Canvas(150, 110)
    kit.draw(result, kit.circle(75, 55, 52), SKY)
    kit.draw(result, kit.rect(38, 24, 104, 88, 8), W)
    kit.draw(result, kit.frame(38, 24, 104, 88, 8, 2), BLUE)
    for i, width in enumerate((44, 34, 24)):
        y = 36 + i * 13
        kit.draw(result, kit.rect(48, y, 48 + width, y + 6, 3), BLUE, 0.8 if i == 0 else 0.4)
    kit.draw(result, kit.circle(104, 80, 18), (76, 175, 80))
    kit.glyph_check(result, 22, W, 0.16, 93, 69)
    result.save(at("icon_tell_teacher"))

    # The band behind the result: soft hills in the sky colour.
    band = kit.Canvas(320, 80)
    kit.draw(band, kit.rect(0, 0, 320, 80), (244, 248, 251))
    kit.draw(band, kit.circle(60, 120, 80), SKY)
    kit.draw(band, kit.circle(230, 140, 110), SKY, 0.8)
    kit.draw(band, kit.circle(300, 110, 50), (200, 222, 238))
    band.save(at("tell_teacher_bg"))

    # The sharing banner: a sky strip with two people passing on a parcel.
    banner = kit.Canvas(320, 85)
    kit.draw(banner, kit.rect(0, 0, 320, 85), SKY)
    kit.draw(banner, kit.circle(290, 10, 60), (200, 222, 238))
    for x, colour in ((40, BLUE), (150, (255, 152, 0))):
        kit.draw(banner, kit.circle(x + 22, 42, 26), colour)
        kit.glyph_person(banner, 30, W, x + 7, 27)
    kit.draw(banner, kit.rect(100, 34, 124, 52, 3), (255, 152, 0))
    kit.glyph_share(banner, 18, BLUE, 103, 12)
    for i, width in enumerate((90, 60)):
        y = 30 + i * 16
        kit.draw(banner, kit.rect(212, y, 212 + width, y + 8, 4), BLUE, 0.7 if i == 0 else 0.4)
    banner.save(at("icon_share_ad"))

    # The person beside the phone field (the screen tints it grey).
    kit.icon(at("study_person_icon"), 40, lambda c, s: kit.glyph_person(c, s * 0.8, kit.DARK, s * 0.1, s * 0.1))
