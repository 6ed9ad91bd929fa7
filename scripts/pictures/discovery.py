"""The discovery hubs's row icons: points, attendance, the app market and the
education bureau's page, each a white sign on a coloured disc."""

import os


def draw(root, kit):
    theme = os.path.join(root, "ResourcesForCommon.bundle", "default.theme")

    def at(name):
        return os.path.join(theme, name + "@2x.png")

    kit.disc_icon(at("point"), 40, (255, 152, 0), kit.glyph_star)
    kit.disc_icon(at("pellory"), 40, (0, 150, 136), kit.glyph_clock)
    kit.disc_icon(at("application"), 40, (63, 81, 181), kit.glyph_grid)
    kit.disc_icon(at("education"), 40, (76, 175, 80), kit.glyph_book)
