"""A few photos for the photo library of a new home that scripts/run makes
(resources/SamplePhotoLibrary, copied into $QUV_HOME/PhotoLibrary when it is
missing), so a person can pick, send and upload pictures: a sunny hill, a
sea with a sail, a flower bed and a school building."""

import os


def draw(root, kit):
    roll = os.path.join(root, "SamplePhotoLibrary", "Camera Roll")
    w, h = 320, 240

    def photo(name, sky, paint):
        c = kit.Canvas(w, h, scale=2, ground=sky)
        paint(c)
        c.save(os.path.join(roll, name + ".png"))

    def hill(c):
        kit.draw(c, kit.circle(250, 60, 26), (255, 213, 79))
        kit.draw(c, kit.circle(90, 330, 200), (124, 179, 66))
        kit.draw(c, kit.circle(300, 360, 190), (85, 139, 47))
        kit.draw(c, kit.polygon([(150, 240), (170, 240), (200, 150), (196, 150)]), (230, 220, 180))

    def sea(c):
        kit.draw(c, kit.rect(0, 150, w, h), (30, 136, 229))
        kit.draw(c, kit.rect(0, 150, w, 160), (100, 181, 246))
        kit.draw(c, kit.polygon([(140, 140), (200, 140), (188, 156), (152, 156)]), (121, 85, 72))
        kit.draw(c, kit.polygon([(170, 60), (170, 136), (215, 136)]), (255, 255, 255))
        kit.draw(c, kit.circle(60, 50, 20), (255, 241, 118))

    def flowers(c):
        kit.draw(c, kit.rect(0, 140, w, h), (104, 159, 56))
        for i, colour in enumerate(((229, 57, 53), (255, 179, 0), (216, 27, 96), (142, 36, 170), (255, 112, 67))):
            x = 40 + i * 60
            kit.draw(c, kit.rect(x - 2, 120, x + 2, 200), (56, 142, 60))
            for dx, dy in ((-12, 0), (12, 0), (0, -12), (0, 12)):
                kit.draw(c, kit.circle(x + dx, 110 + dy, 10), colour)
            kit.draw(c, kit.circle(x, 110, 7), (255, 238, 88))

    def school(c):
        kit.draw(c, kit.rect(0, 200, w, h), (189, 189, 189))
        kit.draw(c, kit.rect(60, 80, 260, 200), (239, 154, 154))
        kit.draw(c, kit.polygon([(50, 84), (270, 84), (160, 36)]), (198, 40, 40))
        for row in range(2):
            for col in range(4):
                x, y = 78 + col * 46, 100 + row * 42
                kit.draw(c, kit.rect(x, y, x + 26, y + 24, 2), (227, 242, 253))
        kit.draw(c, kit.rect(146, 168, 174, 200, 2), (93, 64, 55))
        kit.draw(c, kit.rect(158, 14, 160, 40), (97, 97, 97))
        kit.draw(c, kit.rect(160, 14, 182, 27), (229, 57, 53))

    photo("IMG_0001", (129, 212, 250), hill)
    photo("IMG_0002", (179, 229, 252), sea)
    photo("IMG_0003", (225, 245, 254), flowers)
    photo("IMG_0004", (187, 222, 251), school)
