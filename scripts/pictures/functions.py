"""The home-function choosers' pictures: the empty select mark of edit mode
and the picture over the grid when every function is on the home page."""

import os


def draw(root, kit):
    theme = os.path.join(root, "ResourcesForCommon.bundle", "default.theme")

    def at(name):
        return os.path.join(theme, name + "@2x.png")

    # Not chosen: a grey ring on a white disc (chosen is "ImageSelectedOn").
    kit.icon(at("function_no_selected"), 20,
             lambda c, s: (kit.draw(c, kit.circle(s / 2, s / 2, s / 2 - 0.5), kit.WHITE),
                           kit.draw(c, kit.ring(s / 2, s / 2, s / 2 - 1.5, 1.5), kit.LIGHT_GREY)))

    # Everything on the home page: a grid of four tiles, each ticked.
    def empty(c, s):
        tile = s * 0.34
        for row in range(2):
            for col in range(2):
                x = s * 0.12 + col * (tile + s * 0.08)
                y = s * 0.12 + row * (tile + s * 0.08)
                kit.draw(c, kit.rect(x, y, x + tile, y + tile, tile * 0.2), (222, 226, 232))
                kit.glyph_check(c, tile * 0.6, kit.GREY, 0.12, x + tile * 0.2, y + tile * 0.2)
    kit.icon(at("fuction_setting_empty_data"), 100, empty)
