"""The payment screens' pictures: the online-payment method's icon and the
month stepper's step-down and step-up buttons."""

import os


def draw(root, kit):
    theme = os.path.join(root, "ResourcesForCommon.bundle", "default.theme")
    W = kit.WHITE
    BLUE = (37, 152, 217)
    GREY = (120, 120, 120)

    def at(name):
        path = os.path.join(theme, name + "@2x.png")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        return path

    # Online payment: a blue tile with a white card and a gold coin.
    def online(c, s):
        kit.draw(c, kit.rect(0, 0, s, s, s * 0.18), BLUE)
        kit.draw(c, kit.rect(s * 0.16, s * 0.28, s * 0.78, s * 0.70, s * 0.06), W)
        kit.draw(c, kit.rect(s * 0.16, s * 0.36, s * 0.78, s * 0.44), BLUE, 0.8)
        kit.draw(c, kit.rect(s * 0.24, s * 0.54, s * 0.48, s * 0.60, s * 0.02), BLUE, 0.5)
        kit.draw(c, kit.circle(s * 0.74, s * 0.68, s * 0.17), (255, 193, 7))
        kit.draw(c, kit.ring(s * 0.74, s * 0.68, s * 0.11, s * 0.03), (255, 160, 0))
    kit.icon(at("online_pay"), 35, online)

    # The stepper's buttons: a grey minus and a grey plus on white.
    def minus(c, s):
        kit.draw(c, kit.rect(0, 0, s, s, 3), W)
        kit.draw(c, kit.segment(s * 0.28, s * 0.5, s * 0.72, s * 0.5, s * 0.09), GREY)
    kit.icon(at("decrease"), 25, minus)

    def plus(c, s):
        kit.draw(c, kit.rect(0, 0, s, s, 3), W)
        kit.draw(c, kit.segment(s * 0.28, s * 0.5, s * 0.72, s * 0.5, s * 0.09), GREY)
        kit.draw(c, kit.segment(s * 0.5, s * 0.28, s * 0.5, s * 0.72, s * 0.09), GREY)
    kit.icon(at("increase"), 25, plus)
