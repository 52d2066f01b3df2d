// Prefab files: objects, components and fields come out as written, references resolve to the
// file's own objects wherever it is placed, and each malformed piece is refused with its place
// named while the rest is kept.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/prefab.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/log.hpp"

using namespace eng;

namespace {

// Covers the kinds of field a prefab can set here: a number, a string, a reference to an object
// and one to a component. The names given in describe are the keys used in the JSON below.
class Lamp : public Behaviour {
    ENG_COMPONENT(Lamp)
    static void describe(ClassDescriber& d) {
        d.field("brightness", &Lamp::brightness);
        d.field("label", &Lamp::label);
        d.field("switch_object", &Lamp::switch_object);
        // Written in the file as the path of an object, but it resolves to the Lamp on that
        // object.
        d.field("partner", &Lamp::partner);
        // Backed by a method instead of a member, so a file that tries to set it has to be
        // refused.
        d.readonly("lit", &Lamp::lit);
    }
    float brightness = 1.0f;
    std::string label = "lamp";
    Ref<GameObject> switch_object;
    // The start value of -1 below differs from both the default brightness of 1 and the 0.5 in the
    // file, so a wake that never happened or came too early shows.
    Ref<Lamp> partner;
    // Fields are all set by the time it wakes.
    float brightness_at_awake = -1.0f;
    void awake() override { brightness_at_awake = brightness; }
    bool lit() const { return brightness > 0.0f; }
};

class PrefabTest : public testing::Test {
  protected:
    // A file names its components by type, and Lamp can be made from data only once it is
    // registered.
    void SetUp() override { register_component_type<Lamp>(); }

    // Errors logged since the test began.
    std::vector<std::string> errors() const {
        std::vector<std::string> out;
        // Only entries after from_ are looked at, so a test can move from_ forward to start a new
        // count.
        for (const auto& l : log::lines_since(from_))
            if (l.level == log::Level::error)
                out.push_back(l.text);
        return out;
    }

    World world;
    // Set as the fixture is built, so what earlier tests logged is left out.
    std::uint64_t from_ = log::last_seq();
};

// Paths within the file start at its root object, as in Street/Switch. The lamp on Post refers to
// two siblings that appear after it, so references can be resolved only once all objects exist.
constexpr const char* street = R"({"objects": [
  {"name": "Street", "tag": "Respawn", "layer": 4, "children": [
    {"name": "Post", "components": [
      {"type": "Transform", "fields": {"localPosition": [1, 2, 3]}},
      {"type": "Lamp", "fields": {"brightness": 0.5, "label": "north",
                                  "switch_object": "Street/Switch", "partner": "Street/Other"}}]},
    {"name": "Switch", "active": false},
    {"name": "Other", "components": [{"type": "Lamp"}]}]}]})";

TEST_F(PrefabTest, MakesObjectsComponentsAndFieldsAsWrittenWithReferencesWithinTheFile) {
    const Prefab prefab = Prefab::parse(street, "street.json");
    ASSERT_TRUE(prefab.usable());
    EXPECT_TRUE(prefab.problems().empty());
    // Placed under another object, so the file's paths are not scene paths.
    GameObject* holder = GameObject::create("Holder");
    const std::vector<GameObject*> roots = prefab.instantiate(holder);
    ASSERT_EQ(roots.size(), 1u);
    GameObject* street_obj = roots[0];
    EXPECT_EQ(street_obj->transform().parent(), &holder->transform());
    EXPECT_EQ(street_obj->tag(), "Respawn");
    EXPECT_EQ(street_obj->layer(), 4);
    // In the scene the path starts at Holder, while the file's references start at Street; the
    // checks below show that they still find their targets.
    GameObject* post = GameObject::find("Holder/Street/Post");
    ASSERT_NE(post, nullptr);
    EXPECT_EQ(post->transform().local_position(), (Vector3{1.0f, 2.0f, 3.0f}));
    auto* lamp = post->get_component<Lamp>();
    ASSERT_NE(lamp, nullptr);
    EXPECT_FLOAT_EQ(lamp->brightness, 0.5f);
    // Equal to the file's value, which proves the field was set before awake ran.
    EXPECT_FLOAT_EQ(lamp->brightness_at_awake, 0.5f);
    EXPECT_EQ(lamp->label, "north");
    GameObject* switch_obj = &street_obj->transform().find("Switch")->game_object();
    EXPECT_EQ(lamp->switch_object.get(), switch_obj);
    EXPECT_FALSE(switch_obj->active_self());
    EXPECT_EQ(lamp->partner.get(),
              street_obj->transform().find("Other")->game_object().get_component<Lamp>());
    EXPECT_TRUE(errors().empty());
}

// Each case puts one bad entry between two good ones and expects exactly one error, naming the
// place, with the neighbours intact.
TEST_F(PrefabTest, EachMalformedPieceIsRefusedByPlaceAndTheRestKept) {
    struct Case {
        const char* object;  // the "Bad" object's entry
        const char* refusal;
    };
    // The refusals range from a single key, component or field, named by the path Lamps/Bad, to a
    // whole entry without a usable name, which is named by its index instead.
    const Case cases[] = {
        {R"({"name": "Bad", "active": 1})", "object Lamps/Bad: active: expected a boolean"},
        {R"({"name": "Bad", "layer": 32})", "object Lamps/Bad: layer: expected an integer 0..31"},
        {R"({"name": "Bad", "tag": 7})", "object Lamps/Bad: tag: expected a string"},
        {R"({"name": "Bad", "colour": "red"})", "object Lamps/Bad: colour: not a key of an object"},
        {R"({"name": "Bad", "components": [{"type": "Lantern"}]})",
         "object Lamps/Bad: component Lantern: no class of that name is made from data"},
        {R"({"name": "Bad", "components": [{"fields": {}}]})",
         "object Lamps/Bad: components[0]: expected an object with a \"type\""},
        {R"({"name": "Bad", "components": [{"type": "Lamp", "fields": {"glow": 1}}]})",
         "object Lamps/Bad: component Lamp: field glow: the class has no such field"},
        {R"({"name": "Bad", "components": [{"type": "Lamp", "fields": {"brightness": "high"}}]})",
         "object Lamps/Bad: component Lamp: field brightness: expected a number"},
        {R"({"name": "Bad", "components": [{"type": "Lamp", "fields": {"brightness": 1e39}}]})",
         "object Lamps/Bad: component Lamp: field brightness: out of range"},
        {R"({"name": "Bad", "components": [{"type": "Lamp", "fields": {"lit": false}}]})",
         "object Lamps/Bad: component Lamp: field lit: field lit is read-only"},
        {R"({"name": "Bad", "components": [{"type": "Lamp", "fields": {"partner": "Lamps/Nowhere"}}]})",
         "object Lamps/Bad: component Lamp: field partner: no object at Lamps/Nowhere"},
        {R"({"name": "Bad/Name"})", "Lamps/children[1]: expected a \"name\" without '/'"},
        {R"(["Bad"])", "Lamps/children[1]: expected an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        // Starts the error count afresh, so the refusals of the cases before are not counted
        // again.
        from_ = log::last_seq();
        // The bad entry is the second child, after Good and before After, hence children[1] in the
        // refusals that go by index.
        const std::string text = std::string(R"({"objects": [{"name": "Lamps", "children": [)") +
                                 R"({"name": "Good", "components": [{"type": "Lamp", "fields": )" +
                                 R"({"brightness": 2, "label": "kept"}}]},)" + c.object +
                                 R"(,{"name": "After"}]}]})";
        const Prefab prefab = Prefab::parse(text, "lamps.json");
        // One bad piece does not make the document unusable; only the cases of the next test do.
        ASSERT_TRUE(prefab.usable());
        const std::vector<GameObject*> roots = prefab.instantiate();
        ASSERT_EQ(roots.size(), 1u);
        const std::vector<std::string> logged = errors();
        ASSERT_EQ(logged.size(), 1u);
        // rfind with position 0 matches only at the start of the text, so this is a prefix check
        // and the message may go on after the refusal.
        EXPECT_EQ(logged[0].rfind(std::string("prefab lamps.json: ") + c.refusal, 0), 0u)
            << logged[0];
        // Read after instantiate, so it includes problems that come up only when objects are made.
        EXPECT_EQ(prefab.problems().size(), 1u);
        // Everything else is there as written.
        Lamp* good = roots[0]->transform().find("Good")->game_object().get_component<Lamp>();
        ASSERT_NE(good, nullptr);
        EXPECT_FLOAT_EQ(good->brightness, 2.0f);
        EXPECT_EQ(good->label, "kept");
        EXPECT_NE(roots[0]->transform().find("After"), nullptr);
        // Clears the whole tree before the next case, which builds another root of the same name,
        // Lamps.
        destroy(roots[0]);
        world.frame(1.0 / 60.0);
    }
}

TEST_F(PrefabTest, ADocumentThatIsNoPrefabMakesNothingAndSaysWhy) {
    // The last case is balanced, valid JSON whose only fault is its depth: 100 nested arrays
    // against a limit of 64.
    const std::pair<std::string, const char*> cases[] = {
        {"{\"objects\": [", "not valid JSON"},
        {"[1, 2]", "expected an object with an \"objects\" array"},
        {"{\"objects\": {}}", "expected an object with an \"objects\" array"},
        {std::string(100, '[') + std::string(100, ']'), "nests deeper than 64 levels"},
    };
    for (const auto& [text, why] : cases) {
        SCOPED_TRACE(why);
        const Prefab prefab = Prefab::parse(text, "broken.json");
        EXPECT_FALSE(prefab.usable());
        ASSERT_EQ(prefab.problems().size(), 1u);
        // Compared as a whole here, unlike the prefix check above, so nothing may follow the
        // reason.
        EXPECT_EQ(prefab.problems()[0], std::string("prefab broken.json: ") + why);
        // Instantiating an unusable prefab has to be harmless and give no roots.
        EXPECT_TRUE(prefab.instantiate().empty());
    }
    // A file that cannot be found still yields a Prefab object, with the failure reported through
    // problems() in the same form.
    const Prefab missing = Prefab::load("prefabs/no_such_prefab");
    EXPECT_FALSE(missing.usable());
    ASSERT_EQ(missing.problems().size(), 1u);
    EXPECT_EQ(missing.problems()[0], "prefab prefabs/no_such_prefab: missing");
}

}  // namespace
