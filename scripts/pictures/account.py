"""The account screens' pictures: the share targets' pressed forms and the SMS
target of the screen that shares the application, and its bottom strip; the
password form's middle row and its code and confirmation icons."""

import os


def draw(root, kit):
    theme = os.path.join(root, "ResourcesForCommon.bundle", "default.theme")

    def at(name):
        return os.path.join(theme, name + "@2x.png")

    # Pressed targets: the normal discs a shade darker.
    kit.icon(at("share_weixin_cirle_press"), 65,
             lambda c, s: (kit.draw(c, kit.rect(0, 0, s, s, 4), (86, 160, 90)),
                           kit.glyph_photo(c, s * 0.7, kit.WHITE, s * 0.15, s * 0.15)))
    kit.disc_icon(at("share_weixin_press"), 50, (16, 128, 94), kit.glyph_bubble)
    kit.disc_icon(at("share_send_message"), 45, (255, 152, 0), kit.glyph_envelope)

    # The bottom strip: a pale band with a row of soft hills.
    c = kit.Canvas(320, 24)
    c.fill((236, 244, 250))
    for i in range(6):
        cx = 30 + i * 55
        c.paint(kit.circle(cx, 30, 18), (203, 226, 242), (cx - 18, 12, cx + 18, 24))
    c.paint(kit.rect(0, 20, 320, 24), (180, 210, 232), (0, 20, 320, 24))
    c.save(at("share_to_friends_bottom_bg"))

    # The picture one edition shares with its text: the application's icon.
    kit.app_icon(at("icon_js_120"), 60)

    # The password form: a white middle row with a light line below it.
    c = kit.Canvas(320, 49)
    kit.draw(c, kit.rect(0, 0, 320, 49), kit.WHITE)
    kit.draw(c, kit.rect(0, 48, 320, 49), (224, 224, 224))
    c.save(at("cell_BackImage_Middle"))

    # The verification code: digits on a rounded tag.
    kit.icon(at("reset_psw_icon"), 20,
             lambda c, s: (kit.draw(c, kit.frame(s * 0.05, s * 0.2, s * 0.95, s * 0.8, s * 0.12, s * 0.08), kit.GREY),
                           kit.glyph_digits(c, s * 0.6, kit.GREY, s * 0.2, s * 0.2)))

    # The confirmation: a padlock with a check mark, taller than wide.
    c = kit.Canvas(20, 24)
    kit.draw(c, kit.arc(10, 9, 5.5, 1.8, 180, 180), kit.GREY)
    kit.draw(c, kit.rect(3, 9, 17, 22, 2), kit.GREY)
    kit.glyph_check(c, 10, kit.WHITE, 0.16, 5, 11)
    c.save(at("comfim_psw_icon"))

    # The consent screen's permission mark: a white check on a green disc.
    kit.disc_icon(at("check_selected"), 18, (23, 172, 21),
                  lambda c, s, ink, x=0, y=0: kit.glyph_check(c, s, ink, 0.14, x, y))
