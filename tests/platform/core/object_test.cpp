// Scene objects: hierarchy, transforms and the find queries.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/core/world.hpp"

namespace {

using rt::Object;
using rt::Vec3;
using rt::World;

// Positions go through sines, cosines and float products, so each axis is compared within 1e-4 and
// not for equality.
void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Two empty behaviours of distinct types, so that the queries by class can be checked to tell one
// from the other.
struct Marker : rt::Behaviour {};
struct OtherMarker : rt::Behaviour {};

class ObjectTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so a test starts with its own world and the
    // names and tags of one test cannot be found by another.
    World world;
};

TEST_F(ObjectTest, ChildFollowsParentTranslationRotationAndScale) {
    Object& parent = world.CreateObject("parent");
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalRotation(90);
    parent.SetLocalScale({2, 2, 1});
    Object& child = world.CreateObject("child", &parent);
    child.SetLocalPosition({1, 0, 0});
    child.SetLocalRotation(10);

    // The parent applies scale, then rotation, then translation: (1, 0) doubles to (2, 0), turns
    // by 90 degrees to (0, 2) and moves by (10, 0) to (10, 2). Another order would land elsewhere.
    ExpectNear(child.Position(), {10, 2, 0});
    EXPECT_NEAR(child.Rotation(), 100, 1e-4f);
    ExpectNear(child.LossyScale(), {2, 2, 1});
    // Right is a direction of unit length: it takes the summed angle 90 + 10 = 100 degrees but not
    // the parent's scale of 2.
    ExpectNear(child.Right(), {std::cos(100 * rt::kDegToRad), std::sin(100 * rt::kDegToRad), 0});
}

TEST_F(ObjectTest, NegativeXScaleMirrorsChildren) {
    Object& mirror = world.CreateObject("mirror");
    mirror.SetLocalScale({-1, 1, 1});
    Object& piece = world.CreateObject("piece", &mirror);
    piece.SetLocalPosition({3, 1, 0});
    // Only x changes sign, 3 * -1 = -3, while y keeps its 1.
    ExpectNear(piece.Position(), {-3, 1, 0});
}

TEST_F(ObjectTest, SettingWorldValuesRoundTripsThroughParent) {
    Object& parent = world.CreateObject("parent");
    parent.SetLocalPosition({-4, 7, 0});
    parent.SetLocalRotation(-35);
    // Unequal x and y scales, together with a turn, make the round trip depend on undoing the
    // steps in the reverse order.
    parent.SetLocalScale({0.5f, 3, 1});
    Object& child = world.CreateObject("child", &parent);
    child.SetPosition({1, 2, 0});
    // Turning the child about its own origin must leave the position set just before as it was,
    // which the next check confirms.
    child.SetRotation(20);
    ExpectNear(child.Position(), {1, 2, 0});
    EXPECT_NEAR(child.Rotation(), 20, 1e-4f);
    ExpectNear(parent.InverseTransformPoint(parent.TransformPoint({5, -6, 0})), {5, -6, 0});
}

TEST_F(ObjectTest, ReparentingKeepsWorldPlacementUnlessAskedNotTo) {
    Object& a = world.CreateObject("a");
    a.SetLocalPosition({5, 5, 0});
    a.SetLocalRotation(45);
    a.SetLocalScale({2, 2, 2});
    Object& moved = world.CreateObject("moved");
    moved.SetLocalPosition({1, 1, 0});
    // With true, the world placement is kept and the local values are worked out anew. Under a
    // parent turned by 45 and scaled by 2, the object needs a local rotation of -45 and a local
    // scale of 0.5 to look unchanged.
    moved.SetParent(&a, true);
    ExpectNear(moved.Position(), {1, 1, 0});
    EXPECT_NEAR(moved.Rotation(), 0, 1e-4f);
    ExpectNear(moved.LossyScale(), {1, 1, 1});

    Object& kept = world.CreateObject("kept");
    kept.SetLocalPosition({1, 0, 0});
    // With false, the local values stay as they are, so the object takes on the new parent's
    // offset, turn and scale in the world.
    kept.SetParent(&a, false);
    ExpectNear(kept.LocalPosition(), {1, 0, 0});
}

// One change to the hierarchy and whether it must show in the grandchild's revision. The change is
// a plain function pointer, so the lambdas in the table cannot capture; they get the objects they
// need as arguments.
struct RevisionCase {
    const char* name;
    void (*change)(Object& root, Object& child, Object& other);
    bool childMoves;  // the grandchild's place in the world may have changed
};

// Whatever may move an object in the world gives it and everything under it
// a new transform revision; what cannot, leaves it.
class TransformRevisionTest : public ObjectTest, public ::testing::WithParamInterface<RevisionCase> {};

// The change is made to the root, the child or an unrelated object, yet the revision is read from
// the grandchild, so a change has to travel down the tree to be seen.
TEST_P(TransformRevisionTest, ChangesExactlyWhenThePlaceMayHave) {
    Object& root = world.CreateObject("root");
    Object& child = world.CreateObject("child", &root);
    Object& grandchild = world.CreateObject("grandchild", &child);
    Object& other = world.CreateObject("other");
    // Set before the first reading, so that the case which writes {1, 2, 0} again writes the value
    // already there and must not count as a change.
    child.SetLocalPosition({1, 2, 0});
    const std::uint64_t before = grandchild.TransformRevision();
    GetParam().change(root, child, other);
    // Revisions are compared only for being different; how far the number moves is left open.
    EXPECT_EQ(grandchild.TransformRevision() != before, GetParam().childMoves);
}

// The last argument names each test after its case. GoogleTest wants these names unique and made
// of letters, digits and underscores, so a new case needs such a name.
INSTANTIATE_TEST_SUITE_P(
    Changes, TransformRevisionTest,
    ::testing::Values(
        RevisionCase{"RootMoved", [](Object& root, Object&, Object&) { root.SetLocalPosition({5, 0, 0}); }, true},
        RevisionCase{"RootTurned", [](Object& root, Object&, Object&) { root.SetLocalRotation(30); }, true},
        RevisionCase{"RootScaled", [](Object& root, Object&, Object&) { root.SetLocalScale({-1, 1, 1}); }, true},
        RevisionCase{"ParentPlacedInTheWorld", [](Object&, Object& child, Object&) { child.SetPosition({0, 0, 0}); }, true},
        RevisionCase{"ParentTurnedInTheWorld", [](Object&, Object& child, Object&) { child.SetRotation(45); }, true},
        RevisionCase{"ParentMovedElsewhere", [](Object&, Object& child, Object& other) { child.SetParent(&other); }, true},
        RevisionCase{"ParentSetWhereItIs", [](Object&, Object& child, Object&) { child.SetLocalPosition({1, 2, 0}); }, false},
        RevisionCase{"AnotherObjectMoved", [](Object&, Object&, Object& other) { other.SetLocalPosition({3, 3, 0}); }, false}),
    [](const ::testing::TestParamInfo<RevisionCase>& test) { return std::string(test.param.name); });

TEST_F(ObjectTest, ParentCannotBecomeItsOwnDescendant) {
    Object& a = world.CreateObject("a");
    Object& b = world.CreateObject("b", &a);
    // Accepting this would close a loop of a under b under a. The call is refused and leaves both
    // links as they were, with a still at the top.
    a.SetParent(&b);
    EXPECT_EQ(a.Parent(), nullptr);
    EXPECT_EQ(b.Parent(), &a);
}

TEST_F(ObjectTest, FindsChildrenByPathIncludingInactive) {
    Object& panel = world.CreateObject("Panel");
    Object& root = world.CreateObject("root", &panel);
    Object& point = world.CreateObject("point", &root);
    // Only root is switched off, but point lies beneath it and so counts as inactive too in the
    // world queries below.
    root.SetActive(false);
    // The path starts below the object it is asked of, so "Panel" is not part of it here, while
    // the world's path begins with it.
    EXPECT_EQ(panel.Find("root/point"), &point);
    EXPECT_EQ(panel.Find("root/missing"), nullptr);
    EXPECT_EQ(world.Find("Panel/root/point"), nullptr) << "world queries skip inactive objects";
    EXPECT_EQ(world.Find("Panel/root/point", true), &point);
    EXPECT_EQ(world.Find("point"), nullptr);
    // A bare name also finds an object deep in the hierarchy, not just one at the top.
    EXPECT_EQ(world.Find("point", true), &point);
}

TEST_F(ObjectTest, SiblingOrderCanBeChanged) {
    Object& parent = world.CreateObject("p");
    Object& a = world.CreateObject("a", &parent);
    Object& b = world.CreateObject("b", &parent);
    Object& c = world.CreateObject("c", &parent);
    c.SetAsFirstSibling();
    a.SetAsLastSibling();
    // Created as a, b, c; moving c to the front gives c, a, b, and moving a to the back gives c,
    // b, a.
    EXPECT_EQ(parent.Children(), (std::vector<Object*>{&c, &b, &a}));
    EXPECT_EQ(b.SiblingIndex(), 1);
}

TEST_F(ObjectTest, FindsBehavioursByClassActiveOnlyUnlessAsked) {
    Object& hidden = world.CreateObject("hidden");
    auto& hiddenMarker = hidden.AddComponent<Marker>();
    // The hidden object is created first, so a query that includes inactive objects returns its
    // marker, and one that forgets to skip them would be caught.
    hidden.SetActive(false);
    Object& shown = world.CreateObject("shown");
    auto& shownMarker = shown.AddComponent<Marker>();
    shown.AddComponent<OtherMarker>();

    EXPECT_EQ(world.FindObjectOfType<Marker>(), &shownMarker);
    EXPECT_EQ(world.FindObjectOfType<Marker>(true), &hiddenMarker);
    EXPECT_EQ(world.FindObjectsOfType<Marker>().size(), 1u);
    EXPECT_EQ(world.FindObjectsOfType<Marker>(true).size(), 2u);
    // A query by base class matches derived components. Both markers on this object qualify, so
    // the order of adding decides.
    EXPECT_EQ(shown.GetComponent<rt::Behaviour>(), &shownMarker) << "the first match in adding order";
    EXPECT_NE(shown.GetComponent<OtherMarker>(), nullptr);
}

TEST_F(ObjectTest, FindsObjectsByTag) {
    Object& a = world.CreateObject("a");
    a.SetTag("Car");
    Object& b = world.CreateObject("b");
    b.SetTag("Car");
    // b carries the same tag but is inactive, so neither the single nor the list query may return
    // it.
    b.SetActive(false);
    world.CreateObject("c").SetTag("Road");
    EXPECT_EQ(world.FindWithTag("Car"), &a);
    EXPECT_EQ(world.FindObjectsWithTag("Car"), (std::vector<Object*>{&a}));
    EXPECT_EQ(world.FindWithTag("Pin"), nullptr);
}

TEST_F(ObjectTest, ComponentsInChildrenHonourActivity) {
    Object& root = world.CreateObject("root");
    Object& child = world.CreateObject("child", &root);
    auto& marker = child.AddComponent<Marker>();
    child.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Marker>(true), &marker);
    std::vector<Marker*> all;
    // Results go into the vector the caller passes in, and the flag includes the inactive child.
    root.GetComponentsInChildren(all, true);
    EXPECT_EQ(all.size(), 1u);
    // The search upwards begins at the object itself, so the marker on the inactive child is found
    // without reaching root.
    EXPECT_EQ(child.GetComponentInParent<Marker>(), &marker);
}

}  // namespace
