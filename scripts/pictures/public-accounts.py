"""The public accounts' and campus news' pictures: the followed mark of the
directory, the search's two stars, the comment bar's two icons, the gift
card's picture and the message page's picture placeholder."""

import os


def draw(root, kit):
    theme = os.path.join(root, "ResourcesForCommon.bundle", "default.theme")

    def at(name):
        return os.path.join(theme, name + "@2x.png")

    # Followed: a green disc with a check.
    kit.disc_icon(at("follow"), 30, kit.GREEN, lambda c, s, ink, x, y: kit.glyph_check(c, s, ink, 0.14, x, y))

    # The search's follow marks: a filled yellow star, a hollow grey one.
    kit.icon(at("start_yellow_icon"), 20, lambda c, s: kit.glyph_star(c, s, kit.TARSEL))

    def hollow_star(c, s):
        kit.glyph_star(c, s, kit.LIGHT_GREY)
        kit.glyph_star(c, s * 0.6, kit.WHITE, s * 0.2, s * 0.22)
    kit.icon(at("start_white_icon"), 20, hollow_star)

    # The news page's count button: a speech bubble; the comment list's
    # "原文" button: a page with lines.
    kit.icon(at("lvComment"), 18, lambda c, s: kit.glyph_comment(c, s, kit.GREY))
    kit.icon(at("NewsYuanwen"), 18, lambda c, s: kit.glyph_lines(c, s, kit.GREY))

    # The gift card before its picture comes: a wrapped box on a warm ground.
    gift = kit.Canvas(280, 125, ground=(253, 236, 228))
    kit.draw(gift, kit.rect(110, 45, 170, 100, 4), (252, 83, 39))
    kit.draw(gift, kit.rect(104, 35, 176, 50, 3), (230, 67, 40))
    kit.draw(gift, kit.rect(136, 35, 144, 100), (255, 210, 120))
    kit.draw(gift, kit.circle(132, 30, 7), (255, 210, 120))
    kit.draw(gift, kit.circle(148, 30, 7), (255, 210, 120))
    gift.save(at("gift_test"))

    # The message page's picture placeholder: a grey photo.
    kit.icon(at("120"), 120, lambda c, s: kit.glyph_photo(c, s, kit.LIGHT_GREY), ground=(240, 240, 242))

    # The demonstration entries of the public-account grid: three sharing
    # marks on discs and a wide pale band behind an entry's page.
    kit.disc_icon(at("share_friends_normal"), 50, kit.BLUE, kit.glyph_contacts)
    kit.disc_icon(at("share_qq_friend_normal"), 50, kit.TAB_BLUE, kit.glyph_bubble)
    kit.disc_icon(at("share_weixin_normal"), 50, kit.GREEN, kit.glyph_bubble)
    band = kit.Canvas(320, 130, ground=(226, 236, 246))
    kit.draw(band, kit.circle(60, 120, 70), (210, 225, 240))
    kit.draw(band, kit.circle(280, 20, 50), (236, 242, 250))
    band.save(at("user_detail_back"))
