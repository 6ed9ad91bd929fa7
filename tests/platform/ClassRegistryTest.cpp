// Classes made by name: the kind test and the exact class name of objects
// of classes registered by type, and names nobody registered.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/foundation/ClassRegistry.h"

namespace {

struct Shape {
    // Makes the type polymorphic, which dynamic_cast and typeid need to see an object's real class
    // through a Shape reference.
    virtual ~Shape() = default;
};
struct Square : Shape {};
struct RedSquare : Square {};
struct AbstractShape : Shape {
    virtual void draw() = 0;
};
// Left out of the registration below on purpose of the tests: it has no name of its own but is
// still a kind of Square.
struct Unregistered : Square {};

using Shapes = platform::ClassRegistry<Shape>;

// Registration happens while this constant is initialized, before the tests run. The && chain
// stops at the first add that returns false, so later classes would then stay unknown. Circle is
// added with a factory instead of a type, and that factory makes a plain Shape.
[[maybe_unused]] const bool kShapesRegistered = Shapes::add<Square>("Square") && Shapes::add<RedSquare>("RedSquare") &&
                                                Shapes::add<AbstractShape>("AbstractShape") &&
                                                Shapes::add("Circle", [] { return std::make_shared<Shape>(); });

}  // namespace

TEST(ClassRegistry, TellsKindsAndExactClassesOfClassesRegisteredByType) {
    Square square;
    RedSquare red;
    Unregistered other;
    struct Case {
        const Shape* object;
        const char* name;
        bool kind;
    } cases[] = {
        {.object = &square, .name = "Square", .kind = true}, {.object = &red, .name = "Square", .kind = true},
        {.object = &red, .name = "RedSquare", .kind = true}, {.object = &square, .name = "RedSquare", .kind = false},
        {.object = &other, .name = "Square", .kind = true},  {.object = &square, .name = "Circle", .kind = false},
        {.object = &square, .name = "", .kind = false},      {.object = &square, .name = "NoSuchClass", .kind = false},
    };
    for (const auto& c : cases) {
        // The kind test follows inheritance upwards only: a RedSquare is a Square, but not the
        // reverse. An empty or unknown name is false, not an error.
        EXPECT_EQ(Shapes::isKindOf(*c.object, c.name), c.kind) << c.name;
    }
    EXPECT_EQ(Shapes::classNameOf(square), "Square");
    EXPECT_EQ(Shapes::classNameOf(red), "RedSquare");
    EXPECT_EQ(Shapes::classNameOf(other), "") << "a subclass of its own is not its base";
}

TEST(ClassRegistry, MakesOnlyClassesItCanMake) {
    EXPECT_TRUE(Shapes::has("Square"));
    EXPECT_TRUE(Shapes::has("Circle"));
    EXPECT_FALSE(Shapes::has("AbstractShape")) << "known by kind, never made";
    EXPECT_FALSE(Shapes::has("NoSuchClass"));
    // The object comes back as a pointer to the base, so the exact name has to be found from its
    // dynamic type.
    auto made = Shapes::create("RedSquare");
    ASSERT_TRUE(made);
    EXPECT_EQ(Shapes::classNameOf(*made), "RedSquare");
    EXPECT_EQ(Shapes::create("AbstractShape"), nullptr);
    EXPECT_EQ(Shapes::create("NoSuchClass"), nullptr);
}
