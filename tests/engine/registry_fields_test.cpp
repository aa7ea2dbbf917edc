/*
 * Declares components and a data asset with every kind of field, then checks what the registry
 * does with them: listing, reading from JSON, writing, copying, blending and access by name. Each
 * type names its fields in a visit method, and the registry joins them to those of the registered
 * base. Reading goes through a one-node prefab or an asset file; a bad prefab throws a
 * ContentError that names file and field, while a bad asset loads as null and logs an error.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/core/prefab.h"
#include "engine/core/registry.h"
#include "engine/testing/world.h"

namespace registry_test {

// V entries count up from 0, so Winter is 2 and Count is 4. The A entry makes None a second name
// for Count's value.
#define REGISTRY_TEST_SEASON_VALUES(V, A) V(Summer) V(Autumn) V(Winter) V(Spring) V(Count) A(None, Count)
ENGINE_ENUM(Season, int, REGISTRY_TEST_SEASON_VALUES)

struct Size {
  std::string Name;
  int Size = 0;
  template <class V>
  void visit(V& v) {
    v("Name", Name);
    v("Size", Size);
  }
  // The field Size hides the type's name inside the struct, so the parameter has to say "struct
  // Size". For the same reason the struct cannot declare a constructor, and the tests build it as
  // an aggregate.
  bool operator==(const struct Size&) const = default;
};

// Nested fields of mixed kinds, used to show that reading and blending go into a struct field by
// field.
struct Mood {
  float Level = 0;
  engine::Color Tint;
  bool Flag = false;
  template <class V>
  void visit(V& v) {
    v("Level", Level);
    v("Tint", Tint);
    v("Flag", Flag);
  }
};

struct Base : engine::Component {
  int BaseValue = 1;
  template <class V>
  void visit(V& v) {
    // Lists only this type's own field. Derived types do not repeat it; the registry finds it
    // through the base named in the registration.
    v("BaseValue", BaseValue);
  }
};

// Every field kind, with its default.
struct AllKinds : Base {
  // The defaults are mostly non-zero, so a field that kept its default can be told from one that
  // was cleared.
  bool B = true;
  int8_t I8 = -1;
  uint16_t U16 = 7;
  int32_t I32 = 10;
  int64_t I64 = 1;
  uint32_t U32 = 3;
  float F = 0.5f;
  double D = 2.25;
  std::string S = "default";
  Season E = Season::Autumn;
  engine::Vector2 V2{1, 2};
  engine::Vector3 V3{1, 2, 3};
  engine::Vector4 V4{1, 2, 3, 4};
  engine::Vector2Int VI{5, 6};
  engine::Quaternion Q;
  engine::Color C{0, 0, 0, 1};
  engine::Matrix4x4 M = engine::Matrix4x4::identity();
  engine::Handle<engine::SceneObject> Target;
  engine::Handle<engine::Transform> TargetTransform;
  // AllKinds is still incomplete here, so Handle must not need the full type just to be a member.
  engine::Handle<AllKinds> Peer;
  engine::AssetRef<engine::TextData> Text;
  Size One;
  Mood Feel;
  std::vector<Size> Sizes;
  std::vector<float> Floats;
  // Takes exactly three elements when read; the vectors around it take any number.
  std::array<int, 3> Triple{1, 2, 3};
  std::vector<engine::Handle<engine::SceneObject>> Targets;

  template <class V>
  void visit(V& v) {
    // The order of these calls is the order in which fields are listed. A member left out here
    // would be invisible to reading, writing, copying and blending.
    v("B", B); v("I8", I8); v("U16", U16); v("I32", I32); v("I64", I64); v("U32", U32);
    v("F", F); v("D", D); v("S", S); v("E", E);
    v("V2", V2); v("V3", V3); v("V4", V4); v("VI", VI); v("Q", Q); v("C", C); v("M", M);
    v("Target", Target); v("TargetTransform", TargetTransform); v("Peer", Peer); v("Text", Text);
    v("One", One); v("Feel", Feel); v("Sizes", Sizes); v("Floats", Floats); v("Triple", Triple);
    v("Targets", Targets);
  }
};

ENGINE_COMPONENT(Base, "registry_test::Base", engine::Component);
ENGINE_COMPONENT(AllKinds, "registry_test::AllKinds", Base);
// Registering again (as a header included twice would) changes nothing.
ENGINE_COMPONENT(AllKinds, "registry_test::AllKinds", Base);

// Inherits visit from AllKinds, so calling it for both types would list the same fields twice;
// FieldsAreListedBaseFirstOnce rules that out.
struct NoOwnFields : AllKinds {};
ENGINE_COMPONENT(NoOwnFields, "registry_test::NoOwnFields", AllKinds);

struct Timing : engine::DataAsset {
  bool m_blockOnTimeout = true;
  int m_timeoutReconnectionTime = 3;
  template <class V>
  void visit(V& v) {
    v("m_blockOnTimeout", m_blockOnTimeout);
    v("m_timeoutReconnectionTime", m_timeoutReconnectionTime);
  }
};
ENGINE_COMPONENT(Timing, "registry_test::Timing", engine::DataAsset);

}  // namespace registry_test

namespace {

using engine::Json;
using engine::SceneObject;
using registry_test::AllKinds;
using registry_test::Season;

class RegistryFields : public ::testing::Test {
 protected:
  // Reads one component's "fields" through a single-node prefab.
  std::shared_ptr<engine::Prefab> read(const std::string& fields_json) {
    // The node has id 1 and the component id 2, so in the tests {"ref": 1} means the root object
    // and {"ref": 2} the component itself. This wrapping is also why error paths begin with
    // /root/components/0/fields.
    Json doc = Json::parse(R"({"format":"engine.prefab/1","root":{"id":1,"name":"R","components":[
        {"type":"registry_test::AllKinds","id":2,"fields":)" + fields_json + "}]}}");
    return engine::Prefab::from_json(doc, "test.prefab.json");
  }
  engine::testing::World world;
};

TEST_F(RegistryFields, FieldsAreListedBaseFirstOnce) {
  AllKinds k;
  auto fields = engine::ComponentRegistry::fields(k);
  // 27 fields of AllKinds and one of Base. Adding a field to either struct means changing this
  // count and the one below.
  ASSERT_EQ(fields.size(), 28u);
  EXPECT_EQ(fields[0].name, "BaseValue");
  EXPECT_EQ(fields[1].name, "B");
  registry_test::NoOwnFields n;
  EXPECT_EQ(engine::ComponentRegistry::fields(n).size(), 28u);
  const engine::TypeInfo* info = engine::ComponentRegistry::find("registry_test::AllKinds");
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->base(), engine::ComponentRegistry::find("registry_test::Base"));
  EXPECT_FALSE(info->is_behaviour);
}

TEST_F(RegistryFields, ReadsEveryKindAndKeepsDefaultsForMissingFields) {
  // The prefab refers to this file as just "Credits", without the resources folder or the
  // extension.
  world.write_content("resources/Credits.txt", "thanks");
  // I8 and U16 get values at the edge of their range, I64 one that needs more than 32 bits, and D
  // a whole number. I32, U32, M and parts of Feel are left out, to show that missing fields are no
  // error.
  auto prefab = read(R"({
      "BaseValue": 9, "B": false, "I8": -128, "U16": 65535, "I64": -5000000000, "F": 1.5, "D": 3, "S": "text",
      "E": "Winter", "V2": [3, 4], "V3": [4, 5, 6], "V4": [0, 0, 0, 1], "VI": [-1, 2],
      "Q": [0, 0.7071068, 0, 0.7071068], "C": "#FF000080",
      "Target": {"ref": 1}, "TargetTransform": {"ref": 1}, "Peer": {"ref": 2}, "Text": {"asset": "Credits"},
      "One": {"Name": "a", "Size": 4}, "Feel": {"Level": 2},
      "Sizes": [{"Name": "x", "Size": 1}, {"Size": 2}], "Floats": [1, 2.5], "Triple": [7, 8, 9],
      "Targets": [{"ref": 1}, null] })");
  ASSERT_NE(prefab, nullptr);
  auto* k = prefab->get_component<AllKinds>();
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(k->BaseValue, 9);
  EXPECT_FALSE(k->B);
  EXPECT_EQ(k->I8, -128);
  EXPECT_EQ(k->U16, 65535);
  EXPECT_EQ(k->I32, 10);  // missing: default kept
  EXPECT_EQ(k->I64, -5000000000);
  EXPECT_EQ(k->U32, 3u);
  EXPECT_EQ(k->F, 1.5f);
  EXPECT_EQ(k->D, 3.0);
  EXPECT_EQ(k->S, "text");
  EXPECT_EQ(k->E, Season::Winter);
  EXPECT_EQ(k->V2, engine::Vector2(3, 4));
  EXPECT_EQ(k->V3, engine::Vector3(4, 5, 6));
  EXPECT_EQ(k->VI, engine::Vector2Int(-1, 2));
  // The array is x, y, z, w: a quarter turn about y, which takes forward to +x. Checking the
  // turned vector within a tolerance avoids comparing rounded components.
  EXPECT_NEAR((k->Q * engine::Vector3::forward()).x, 1.0f, 1e-5f);
  // The last two hex digits are alpha: 80 is 128, so 128/255.
  EXPECT_EQ(k->C, engine::Color(1, 0, 0, 128.0f / 255));
  EXPECT_EQ(k->M, engine::Matrix4x4::identity());
  EXPECT_EQ(k->Target.get(), prefab->root());
  EXPECT_EQ(k->TargetTransform.get(), &prefab->root()->transform());
  EXPECT_EQ(k->Peer.get(), k);
  ASSERT_NE(k->Text, nullptr);
  EXPECT_EQ(k->Text->text(), "thanks");
  EXPECT_EQ(k->One, (registry_test::Size{"a", 4}));
  EXPECT_EQ(k->Feel.Level, 2.0f);
  // The second element gave no Name and gets that of a fresh Size, which is empty.
  EXPECT_EQ(k->Sizes, (std::vector<registry_test::Size>{{"x", 1}, {"", 2}}));
  EXPECT_EQ(k->Floats, (std::vector<float>{1, 2.5f}));
  EXPECT_EQ(k->Triple, (std::array<int, 3>{7, 8, 9}));
  ASSERT_EQ(k->Targets.size(), 2u);
  EXPECT_EQ(k->Targets[0].get(), prefab->root());
  // A null in the list keeps its place as an empty handle instead of being dropped.
  EXPECT_FALSE(k->Targets[1]);
}

TEST_F(RegistryFields, EnumsReadByNameOrNumberAndWriteByName) {
  auto prefab = read(R"({"E": 2})");
  ASSERT_NE(prefab, nullptr);
  auto* k = prefab->get_component<AllKinds>();
  // Numbers count from Summer as 0.
  EXPECT_EQ(k->E, Season::Winter);
  k->E = Season::None;  // an alias: written with the first name of the value
  EXPECT_EQ(engine::ComponentRegistry::write_fields(*k)["E"], "Count");
}

TEST_F(RegistryFields, BadValuesAreRejectedNamingFileAndField) {
  // The pointer must match in full, but the reason need only occur in the message, so wording
  // around it may change.
  struct Case {
    const char* fields;
    const char* pointer;
    const char* reason;
  } cases[] = {
      {R"({"Unknown": 1})", "/root/components/0/fields/Unknown", "unknown field"},
      {R"({"I32": "ten"})", "/root/components/0/fields/I32", "expected an integer"},
      {R"({"I32": 1.5})", "/root/components/0/fields/I32", "expected an integer"},
      {R"({"I8": 200})", "/root/components/0/fields/I8", "out of range"},
      {R"({"U32": -1})", "/root/components/0/fields/U32", "out of range"},
      {R"({"B": 1})", "/root/components/0/fields/B", "expected a boolean"},
      {R"({"S": 5})", "/root/components/0/fields/S", "expected a string"},
      {R"({"E": "winter"})", "/root/components/0/fields/E", "not a Season"},
      {R"({"E": 17})", "/root/components/0/fields/E", "not a Season"},
      {R"({"V3": [1, 2]})", "/root/components/0/fields/V3", "3-vector"},
      {R"({"F": 1e300})", "/root/components/0/fields/F", "out of range"},
      {R"({"V2": [0, -1e39]})", "/root/components/0/fields/V2/1", "out of range"},
      {R"({"V3": [1, "2", 3]})", "/root/components/0/fields/V3/1", "expected a number"},
      {R"({"C": "#12"})", "/root/components/0/fields/C", "colour"},
      {R"({"Sizes": [{"Name": "a", "Bogus": 1}]})", "/root/components/0/fields/Sizes/0/Bogus", "unknown field"},
      {R"({"One": [1]})", "/root/components/0/fields/One", "expected an object"},
      {R"({"Triple": [1, 2]})", "/root/components/0/fields/Triple", "3 elements"},
      {R"({"Target": {"ref": 99}})", "/root/components/0/fields/Target", "no object or component has id 99"},
      {R"({"TargetTransform": {"ref": 2}})", "/root/components/0/fields/TargetTransform", "wrong kind"},
      {R"({"Target": 1})", "/root/components/0/fields/Target", "reference"},
      {R"({"Text": "Credits"})", "/root/components/0/fields/Text", "asset reference"},
      {R"({"a~b/c": 1})", "/root/components/0/fields/a~0b~1c", "unknown field"},
  };
  for (auto& c : cases) {
    try {
      // Reading throws on the first bad value, so reaching the next line means it was accepted. In
      // the last case the key a~b/c shows up as a~0b~1c, because a JSON pointer escapes ~ and /.
      // In the V2 case -1e39 is beyond the largest float, about 3.4e38, and the pointer goes on to
      // the element, /1.
      read(c.fields);
      ADD_FAILURE() << "accepted " << c.fields;
    } catch (const engine::ContentError& e) {
      EXPECT_EQ(e.file(), "test.prefab.json") << c.fields;
      EXPECT_EQ(e.pointer(), c.pointer) << c.fields;
      EXPECT_NE(e.reason().find(c.reason), std::string::npos) << c.fields << " -> " << e.what();
      // The full message puts the file first, then a colon and the pointer.
      EXPECT_NE(std::string(e.what()).find("test.prefab.json: " + std::string(c.pointer)), std::string::npos);
    }
  }
}

TEST_F(RegistryFields, MissingAssetLeavesTheReferenceEmptyWithAWarning) {
  // Unlike the bad values above, a well-formed reference to an unknown asset does not stop the
  // prefab from loading.
  auto prefab = read(R"({"Text": {"asset": "Nowhere"}})");
  ASSERT_NE(prefab, nullptr);
  EXPECT_EQ(prefab->get_component<AllKinds>()->Text, nullptr);
  EXPECT_EQ(world.count_logs(engine::log::Level::Warning, "Nowhere"), 1u);
}

TEST_F(RegistryFields, WriteThenReadRoundTrips) {
  SceneObject& o = SceneObject::create("O");
  auto& k = o.add_component<AllKinds>();
  k.F = 0.1f;
  k.S = "x\"y";
  k.E = Season::Spring;
  k.C = {0.25f, 0.5f, 0.75f, 1};
  k.Sizes = {{"s", 3}};
  k.Target = &o;
  // Rotation, offset and uneven scale fill the matrix with values that are not round; the
  // comparison after reading is exact.
  k.M = engine::Matrix4x4::trs({1, 2, 3}, engine::Quaternion::euler(0, 90, 0), {1, 2, 1});
  engine::WriteContext ctx;
  // Supplies the id to write for an object. It knows only o and calls it 1, the id that read()
  // gives its root, so the reference written here leads to the new prefab's root and not back to
  // o.
  ctx.id_of = [&](const engine::Object* obj) -> std::optional<int64_t> {
    if (obj == &o) return 1;
    return std::nullopt;
  };
  Json fields = engine::ComponentRegistry::write_fields(k, ctx);
  EXPECT_EQ(fields["Target"], Json::parse(R"({"ref": 1})"));
  EXPECT_EQ(fields["E"], "Spring");
  EXPECT_TRUE(fields["Text"].is_null());
  // The dump holds every field, including the null asset reference and the empty handles, so this
  // also shows that what the writer emits for them is accepted by the reader.
  auto prefab = read(fields.dump());
  ASSERT_NE(prefab, nullptr);
  auto* r = prefab->get_component<AllKinds>();
  EXPECT_EQ(r->F, 0.1f);
  EXPECT_EQ(r->S, "x\"y");
  EXPECT_EQ(r->E, Season::Spring);
  EXPECT_EQ(r->C, k.C);
  EXPECT_EQ(r->Sizes, k.Sizes);
  EXPECT_EQ(r->M, k.M);
  EXPECT_EQ(r->Target.get(), prefab->root());
}

TEST_F(RegistryFields, CopyBlendAndFieldAccess) {
  SceneObject& a = SceneObject::create("A");
  SceneObject& b = SceneObject::create("B");
  auto& ka = a.add_component<AllKinds>();
  ka.F = 0;
  ka.V3 = {0, 0, 0};
  ka.C = {0, 0, 0, 0};
  ka.I32 = 1;
  ka.Feel.Level = 0;
  ka.Floats = {0, 10};
  ka.S = "a";
  // Adds a component of the same type to b and fills it from ka. The result comes back as a base
  // pointer, hence the cast.
  auto* kb = static_cast<AllKinds*>(engine::copy_component(ka, b));
  ASSERT_NE(kb, nullptr);
  EXPECT_EQ(b.get_component<AllKinds>(), kb);
  EXPECT_EQ(kb->S, "a");
  // From here on the two sources differ, and mostly by round amounts, so that a quarter of the way
  // is easy to check.
  kb->F = 10;
  kb->V3 = {10, 20, 30};
  kb->C = {1, 1, 1, 1};
  kb->I32 = 100;
  kb->Feel.Level = 4;
  kb->Floats = {10, 20};
  kb->S = "b";
  auto& out = SceneObject::create("Out").add_component<AllKinds>();
  // Each float becomes a + (b - a) * 0.25: F goes from 0 to 10 and gives 2.5, V3.y from 0 to 20
  // and gives 5. Feel.Level, 0 to 4, shows that nested structs are blended too.
  ASSERT_TRUE(engine::blend(ka, *kb, 0.25f, out));
  EXPECT_EQ(out.F, 2.5f);
  EXPECT_EQ(out.V3, engine::Vector3(2.5f, 5, 7.5f));
  EXPECT_EQ(out.C, engine::Color(0.25f, 0.25f, 0.25f, 0.25f));
  EXPECT_EQ(out.Feel.Level, 1.0f);
  // 10 is the default of out itself, not a value from either source.
  EXPECT_EQ(out.I32, 10);          // not a float: left alone
  EXPECT_EQ(out.S, "default");     // left alone
  // Both sources hold two floats but out holds none, and blending does not resize it.
  EXPECT_EQ(out.Floats, (std::vector<float>{}));  // sizes differ: left alone
  // Copying, unlike blending, takes fields of every kind, so I32 now arrives as well.
  EXPECT_TRUE(engine::copy_fields(*kb, out));
  EXPECT_EQ(out.I32, 100);

  // The type asked for must match the field's own; a float is not converted to int. A wrong type
  // and an unknown name both give nullopt.
  EXPECT_EQ(engine::get_field<float>(out, "F"), 10.0f);
  EXPECT_EQ(engine::get_field<int>(out, "F"), std::nullopt);  // wrong type
  // Fields of the base are found by name too.
  EXPECT_EQ(engine::get_field<int>(out, "BaseValue"), 1);
  EXPECT_EQ(engine::get_field<float>(out, "Nope"), std::nullopt);
  EXPECT_TRUE(engine::set_field(out, "S", std::string("set")));
  EXPECT_EQ(out.S, "set");
  // An int offered to a string field is refused with false, not converted.
  EXPECT_FALSE(engine::set_field(out, "S", 5));
}

TEST_F(RegistryFields, DataAssetsLoadThroughResources) {
  world.write_content("resources/Legal/Timing.asset.json",
                      R"({"format":"engine.asset/1","type":"registry_test::Timing","fields":{"m_blockOnTimeout":false}})");
  // Bad names a field that Timing does not have, while Ref gives an object where an int belongs.
  world.write_content("resources/Legal/Bad.asset.json",
                      R"({"format":"engine.asset/1","type":"registry_test::Timing","fields":{"m_block":false}})");
  world.write_content("resources/Legal/Ref.asset.json",
                      R"({"format":"engine.asset/1","type":"registry_test::Timing","fields":{"m_timeoutReconnectionTime":{"ref":1}}})");
  auto t = engine::Resources::load<registry_test::Timing>("Legal/Timing");
  ASSERT_NE(t, nullptr);
  EXPECT_FALSE(t->m_blockOnTimeout);
  // The file does not mention this field, so the default from the struct stays.
  EXPECT_EQ(t->m_timeoutReconnectionTime, 3);
  // The asset is named after its file, without the folder and the .asset.json ending.
  EXPECT_EQ(t->name(), "Timing");
  EXPECT_EQ(engine::Resources::load<registry_test::Timing>("Legal/Bad"), nullptr);
  EXPECT_EQ(world.count_logs(engine::log::Level::Error, "/fields/m_block: unknown field"), 1u);
  EXPECT_EQ(engine::Resources::load<registry_test::Timing>("Legal/Ref"), nullptr);
  // Counted after Ref has also failed, and still one: the error for Bad is logged once and names
  // its file.
  EXPECT_EQ(world.count_logs(engine::log::Level::Error, "Bad.asset.json"), 1u);
}

}  // namespace
