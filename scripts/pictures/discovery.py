"""The discovery hubs' row icons: points, attendance, the app market, the education
bureau's page and the Kesmar study hub's rows, each a white sign on a coloured disc."""

import os


def draw(root, kit):
    theme = os.path.join(root, "ResourcesForCommon.bundle", "default.theme")

    def at(name):
        return os.path.join(theme, name + "@2x.png")

    kit.disc_icon(at("point"), 40, (255, 152, 0), kit.glyph_star)
    kit.disc_icon(at("pellory"), 40, (0, 150, 136), kit.glyph_clock)
    kit.disc_icon(at("application"), 40, (63, 81, 181), kit.glyph_grid)
    kit.disc_icon(at("education"), 40, (76, 175, 80), kit.glyph_book)

    # The Kesmar study hub's rows: circles, study, the followed site and activities.
    kit.disc_icon(at("icon_teacher_dis_circle"), 29, (255, 111, 0), kit.glyph_circle)
    kit.disc_icon(at("icon_teacher_dis_study"), 29, (50, 135, 206), kit.glyph_book)
    kit.disc_icon(at("icon_teacher_dis_attation"), 29, (230, 67, 64), kit.glyph_heart)
    kit.disc_icon(at("icon_ry_activity"), 29, (156, 39, 176), kit.glyph_star)
