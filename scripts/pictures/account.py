"""The account screens' pictures: the share targets' pressed forms and the SMS
target of the screen that shares the application, and its bottom strip."""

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
