"""The personal centre's and the settings' pictures: the panel's background
and menu icons (white, for the panel's dark ground), the header's QR-code
button and the bottom bar's two icons, the role list's refresh and delete
marks, the new mark of one row and the about screen's icon."""

import os


def draw(root, kit):
    theme = os.path.join(root, "ResourcesForCommon.bundle", "default.theme")
    W = kit.WHITE

    def at(name):
        return os.path.join(theme, name + "@2x.png")

    def white_icon(name, glyph, size=24):
        kit.icon(at(name), size, lambda c, s: glyph(c, s * 0.84, W, s * 0.08, s * 0.08))

    # The panel's background, for both screen heights: soft white rings and
    # a shade that deepens downwards, over a clear ground, so that the panel's
    # own colour (the edition's theme colour) shows through.
    for name, height in (("left_menu_bg_640_1136", 568), ("left_menu_bg_640_960", 480)):
        c = kit.Canvas(320, height)
        for py, row in enumerate(c.px):
            shade = 0.16 * py / (len(c.px) - 1)
            for i in range(0, len(row), 4):
                row[i:i + 4] = [0, 0, 0, shade]
        kit.draw(c, kit.ring(40, 120, 90, 14), W, 0.08)
        kit.draw(c, kit.ring(250, height - 90, 120, 18), W, 0.07)
        kit.draw(c, kit.circle(210, 60, 26), W, 0.08)
        c.save(at(name))

    def changing_roles(c, s, ink, x=0, y=0):
        """Two people with a turning arrow between them."""
        kit.draw(c, kit.circle(x + s * 0.28, y + s * 0.3, s * 0.13), ink)
        kit.draw(c, kit.rect(x + s * 0.1, y + s * 0.48, x + s * 0.46, y + s * 0.72, s * 0.1), ink)
        kit.draw(c, kit.circle(x + s * 0.72, y + s * 0.42, s * 0.11), ink)
        kit.draw(c, kit.rect(x + s * 0.56, y + s * 0.58, x + s * 0.88, y + s * 0.8, s * 0.09), ink)
        kit.draw(c, kit.arc(x + s * 0.5, y + s * 0.5, s * 0.44, s * 0.06, 200, 110), ink)

    def coin(c, s, ink, x=0, y=0):
        """A coin with a star."""
        kit.draw(c, kit.ring(x + s * 0.5, y + s * 0.5, s * 0.42, s * 0.08), ink)
        kit.glyph_star(c, s * 0.5, ink, x + s * 0.25, y + s * 0.25)

    def medal(c, s, ink, x=0, y=0):
        """A medal on its ribbon."""
        kit.draw(c, kit.polygon([(x + s * 0.3, y), (x + s * 0.45, y), (x + s * 0.55, y + s * 0.35),
                                 (x + s * 0.4, y + s * 0.35)]), ink)
        kit.draw(c, kit.polygon([(x + s * 0.55, y), (x + s * 0.7, y), (x + s * 0.6, y + s * 0.35),
                                 (x + s * 0.45, y + s * 0.35)]), ink)
        kit.draw(c, kit.ring(x + s * 0.5, y + s * 0.64, s * 0.3, s * 0.08), ink)
        kit.draw(c, kit.circle(x + s * 0.5, y + s * 0.64, s * 0.12), ink)

    def headset(c, s, ink, x=0, y=0):
        """A headset: a band over two ear pieces and a mouthpiece."""
        kit.draw(c, kit.arc(x + s * 0.5, y + s * 0.52, s * 0.36, s * 0.08, 180, 180), ink)
        kit.draw(c, kit.rect(x + s * 0.08, y + s * 0.5, x + s * 0.28, y + s * 0.8, s * 0.06), ink)
        kit.draw(c, kit.rect(x + s * 0.72, y + s * 0.5, x + s * 0.92, y + s * 0.8, s * 0.06), ink)
        kit.draw(c, kit.segment(x + s * 0.82, y + s * 0.8, x + s * 0.6, y + s * 0.94, s * 0.06), ink)

    def clipboard(c, s, ink, x=0, y=0):
        """A sheet on a clipboard with a tick: the questionnaire, the review."""
        kit.draw(c, kit.frame(x + s * 0.16, y + s * 0.1, x + s * 0.84, y + s * 0.94, s * 0.08, s * 0.08), ink)
        kit.draw(c, kit.rect(x + s * 0.36, y + s * 0.04, x + s * 0.64, y + s * 0.18, s * 0.04), ink)
        kit.glyph_check(c, s * 0.5, ink, 0.14, x + s * 0.25, y + s * 0.34)

    def phone(c, s, ink, x=0, y=0):
        """A phone with a coin mark: the top-up."""
        kit.draw(c, kit.frame(x + s * 0.26, y + s * 0.04, x + s * 0.74, y + s * 0.96, s * 0.1, s * 0.08), ink)
        kit.draw(c, kit.circle(x + s * 0.5, y + s * 0.8, s * 0.05), ink)
        kit.draw(c, kit.segment(x + s * 0.5, y + s * 0.24, x + s * 0.5, y + s * 0.6, s * 0.07), ink)
        kit.draw(c, kit.segment(x + s * 0.38, y + s * 0.36, x + s * 0.62, y + s * 0.36, s * 0.06), ink)

    def boxed_plus(c, s, ink, x=0, y=0):
        kit.draw(c, kit.frame(x + s * 0.08, y + s * 0.08, x + s * 0.92, y + s * 0.92, s * 0.16, s * 0.08), ink)
        kit.glyph_plus(c, s * 0.56, ink, 0.14, x + s * 0.22, y + s * 0.22)

    def order_list(c, s, ink, x=0, y=0):
        kit.draw(c, kit.frame(x + s * 0.12, y + s * 0.06, x + s * 0.88, y + s * 0.94, s * 0.1, s * 0.08), ink)
        for k in (0.3, 0.5, 0.7):
            kit.draw(c, kit.segment(x + s * 0.3, y + s * k, x + s * 0.7, y + s * k, s * 0.07), ink)

    menu = {
        "center_changeRole": changing_roles,
        "center_memberCenter": medal,
        "customerService": headset,
        "center_setting": kit.glyph_gear,
        "center_apps": kit.glyph_grid,
        "center_experience": kit.glyph_question,
        "setting_appadd": boxed_plus,
        "left_menu_scan": kit.glyph_corners,
        "center_Points": coin,
        "left_menu_point": coin,
        "questionnaires": clipboard,
        "center_audit": clipboard,
        "recharge": phone,
        "left_menu_share": kit.glyph_share,
        "left_menu_opencp": boxed_plus,
        "left_menu_cp_order": order_list,
        "center_collect": kit.glyph_star,
    }
    for name, glyph in menu.items():
        white_icon(name, glyph)

    # The header's class QR-code button and the bottom bar's icons.
    white_icon("class_qrcode", kit.glyph_qr, 20)

    def key(c, s, ink, x=0, y=0):
        """A key: the password."""
        kit.draw(c, kit.ring(x + s * 0.32, y + s * 0.5, s * 0.2, s * 0.09), ink)
        kit.draw(c, kit.segment(x + s * 0.5, y + s * 0.5, x + s * 0.94, y + s * 0.5, s * 0.09), ink)
        kit.draw(c, kit.segment(x + s * 0.8, y + s * 0.5, x + s * 0.8, y + s * 0.68, s * 0.09), ink)
        kit.draw(c, kit.segment(x + s * 0.66, y + s * 0.5, x + s * 0.66, y + s * 0.64, s * 0.09), ink)

    def power(c, s, ink, x=0, y=0):
        """The sign-out mark: an open ring with a bar."""
        kit.draw(c, kit.arc(x + s * 0.5, y + s * 0.54, s * 0.36, s * 0.09, -50, 280), ink)
        kit.draw(c, kit.segment(x + s * 0.5, y + s * 0.08, x + s * 0.5, y + s * 0.5, s * 0.09), ink)

    white_icon("amend_password", key, 20)
    white_icon("center_logout", power, 20)

    # The role list: the refresh mark in the theme colour, the red delete mark.
    kit.icon(at("roleRefresh"), 22, lambda c, s: kit.glyph_refresh(c, s * 0.9, kit.TARSEL, s * 0.05, s * 0.05))

    def delete_mark(c, s):
        kit.draw(c, kit.circle(s / 2, s / 2, s / 2), kit.RED)
        kit.draw(c, kit.segment(s * 0.26, s / 2, s * 0.74, s / 2, s * 0.12), W)
    kit.icon(at("icon_delete"), 22, delete_mark)

    # The new mark beside a row: a small red tag with a spark.
    c = kit.Canvas(50, 30)
    kit.draw(c, kit.rect(6, 8, 44, 24, 8), kit.RED)
    kit.glyph_star(c, 12, W, 19, 10)
    c.save(at("Center_New"))

    # The about screen's icon: the client's mark.
    kit.app_icon(at("about_icon"), 90)
