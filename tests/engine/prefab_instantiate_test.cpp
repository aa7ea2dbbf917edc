/*
 * Loads prefab documents into prototype trees, copies them into scenes and checks what each stage
 * accepts, refuses and keeps. A few small types list their fields through visit, and the loader
 * and the copier are exercised on those fields, including defaults, nested records and references.
 * Tests write their documents into the world's content first, because loading goes by resource
 * name. A bad document gives a null prefab plus a logged error, so many tests clear the log and
 * then count messages. References are checked in each place they may point: inside the tree,
 * outside it, and into another prefab.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/core/layers.h"
#include "engine/core/object.h"
#include "engine/core/prefab.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/testing/hook_recorder.h"
#include "engine/testing/world.h"

namespace prefab_test {

// A plain record, not a component, so it is not registered; it is reached through the vector in
// the component below. The strings passed to visit are the keys a document must use.
struct Bundle {
  std::string Name;
  int Size = 0;
  template <class V>
  void visit(V& v) {
    v("Name", Name);
    v("Size", Size);
  }
};

struct ClientSetupLike : engine::Component {
  // The initial values matter: a field that a document leaves out keeps them, which the defaults
  // test relies on.
  float ServerConnectTimeout = 10;
  std::string SessionID = "none";
  int Quality = 2;
  std::vector<Bundle> BundlesSize;
  template <class V>
  void visit(V& v) {
    v("ServerConnectTimeout", ServerConnectTimeout);
    v("SessionID", SessionID);
    v("Quality", Quality);
    v("BundlesSize", BundlesSize);
  }
};
// Documents and error messages use the registered string, which differs from the C++ name here, so
// renaming the struct does not affect content while changing the string does.
ENGINE_COMPONENT(ClientSetupLike, "prefab_test::Setup", engine::Component);

// Derives from Behaviour and not plain Component because a test document sets its "enabled" flag.
struct Linker : engine::Behaviour {
  engine::Handle<engine::SceneObject> Other;
  // The handle's type decides what a reference may resolve to: this one needs a Linker, while
  // Other takes a whole object.
  engine::Handle<Linker> Peer;
  int Depth = 0;
  template <class V>
  void visit(V& v) {
    v("Other", Other);
    v("Peer", Peer);
    v("Depth", Depth);
  }
};
ENGINE_COMPONENT(Linker, "prefab_test::Linker", engine::Behaviour);

struct Hop {
  // Typed as the base class, so it can hold a Linker as well as a Transform.
  engine::Handle<engine::Component> Back;
  template <class V>
  void visit(V& v) {
    v("Back", Back);
  }
};

// Puts handles inside a vector and inside records of a fixed array, so that copying has to look
// for references below the top level of fields.
struct Web : engine::Component {
  std::vector<engine::Handle<engine::SceneObject>> Nodes;
  std::array<Hop, 2> Hops;
  template <class V>
  void visit(V& v) {
    v("Nodes", Nodes);
    v("Hops", Hops);
  }
};
ENGINE_COMPONENT(Web, "prefab_test::Web", engine::Component);

}  // namespace prefab_test

namespace {

using engine::Prefab;
using engine::Resources;
using engine::SceneObject;
using engine::testing::hook_log;
using engine::testing::HookRecorder;
using prefab_test::Linker;
using prefab_test::ClientSetupLike;
using Strings = std::vector<std::string>;

class PrefabInstantiate : public ::testing::Test {
 protected:
  engine::testing::World world;
};

TEST_F(PrefabInstantiate, SettingsAssetWithMissingFieldsGetsTheDefaults) {
  world.write_content("resources/ClientSettings.prefab.json", R"({ "format": "engine.prefab/1",
    "root": { "name": "ClientSettings", "components": [ { "type": "prefab_test::Setup",
      "fields": { "SessionID": "abc", "BundlesSize": [ { "Name": "main", "Size": 12 } ] } } ] } })");
  auto prefab = Resources::load<Prefab>("ClientSettings");
  ASSERT_NE(prefab, nullptr);
  EXPECT_EQ(prefab->name(), "ClientSettings");
  // Readable without instantiating.
  auto* setup = prefab->get_component<ClientSetupLike>();
  ASSERT_NE(setup, nullptr);
  EXPECT_EQ(setup->ServerConnectTimeout, 10.0f);
  EXPECT_EQ(setup->Quality, 2);
  EXPECT_EQ(setup->SessionID, "abc");
  ASSERT_EQ(setup->BundlesSize.size(), 1u);
  EXPECT_EQ(setup->BundlesSize[0].Size, 12);
  // A loaded prefab is a real object tree but belongs to no scene, which is why looking it up by
  // name finds nothing.
  EXPECT_TRUE(prefab->root()->is_prototype());
  EXPECT_EQ(prefab->root()->scene(), nullptr);
  EXPECT_EQ(engine::find("ClientSettings"), nullptr);  // in no scene
  // A repeated load gives back the same prefab, not a second reading of the document.
  EXPECT_EQ(Resources::load<Prefab>("ClientSettings"), prefab);
}

TEST_F(PrefabInstantiate, UnknownFieldOrWrongTypeRejectsTheAsset) {
  // Each message holds the file name and the path to the faulty value, with array positions as
  // numbers: components/0 is the first component, BundlesSize/0/Name the name in its first bundle.
  struct Case {
    const char* stem;
    const char* fields;
    const char* message;
  } cases[] = {
      {"Unknown", R"({"ServerConnectTimeout": 3, "ServerTimeout": 5})",
       "Unknown.prefab.json: /root/components/0/fields/ServerTimeout: unknown field \"ServerTimeout\" of prefab_test::Setup"},
      {"WrongType", R"({"Quality": "high"})",
       "WrongType.prefab.json: /root/components/0/fields/Quality: expected an integer, found a string"},
      {"Nested", R"({"BundlesSize": [{"Name": 4}]})",
       "Nested.prefab.json: /root/components/0/fields/BundlesSize/0/Name: expected a string, found an integer"},
  };
  for (auto& c : cases) {
    world.write_content(std::string("resources/") + c.stem + ".prefab.json",
                        std::string(R"({"format":"engine.prefab/1","root":{"name":"S","components":[{"type":"prefab_test::Setup","fields":)") +
                            c.fields + "}]}}");
    // Clears what earlier cases logged, so the count of exactly one belongs to this document.
    world.clear_logs();
    EXPECT_EQ(Resources::load<Prefab>(c.stem), nullptr) << c.stem;
    EXPECT_EQ(world.count_logs(engine::log::Level::Error, c.message), 1u) << c.stem;
  }
}

TEST_F(PrefabInstantiate, MalformedDocumentsAreRejected) {
  struct Case {
    const char* stem;
    const char* text;
    const char* message;
  } cases[] = {
      {"NoFormat", R"({"root":{"name":"A"}})", "/format: missing"},
      {"OtherFormat", R"({"format":"engine.scene/1","root":{"name":"A"}})", "/format: expected \"engine.prefab/1\""},
      {"BadJson", R"({"format":"engine.prefab/1", "root": )", "not valid JSON"},
      {"UnknownType", R"({"format":"engine.prefab/1","root":{"components":[{"type":"Nope"}]}})",
       "/root/components/0/type: unknown component type \"Nope\""},
      {"UnknownKey", R"({"format":"engine.prefab/1","root":{"nmae":"A"}})", "/root/nmae: unknown key"},
      {"BadLayer", R"({"format":"engine.prefab/1","root":{"layer":"Nowhere"}})", "/root/layer: unknown layer"},
      {"DuplicateId", R"({"format":"engine.prefab/1","root":{"id":1,"children":[{"id":1}]}})",
       "/root/children/0/id: duplicate id 1"},
      {"SelfNested", R"({"format":"engine.prefab/1","root":{"children":[{"prefab":"SelfNested"}]}})",
       "/root/children/0/prefab"},
  };
  for (auto& c : cases) {
    // The stem is also the resource name, and the SelfNested case depends on it: its child names
    // the very document being loaded.
    world.write_content(std::string("resources/") + c.stem + ".prefab.json", c.text);
    world.clear_logs();
    EXPECT_EQ(Resources::load<Prefab>(c.stem), nullptr) << c.stem;
    // At least one and not exactly one, since these messages are short fragments that more than
    // one line may contain.
    EXPECT_GE(world.count_logs(engine::log::Level::Error, c.message), 1u) << c.stem;
  }
}

// A prefab document whose root has `levels` of single children below it.
std::string deep_prefab(int levels, const std::string& innermost = "{}") {
  // The innermost object sits below `levels` others, so the tree is levels + 1 deep:
  // deep_prefab(1) gives a root with one empty child, depth 2. The closing loop must match the
  // opening one for the text to stay valid JSON.
  std::string text = R"({"format":"engine.prefab/1","root":)";
  for (int i = 0; i < levels; ++i) text += R"({"children":[)";
  text += innermost;
  for (int i = 0; i < levels; ++i) text += "]}";
  return text + "}";
}

TEST_F(PrefabInstantiate, TreesDeeperThanTheBoundAreRefusedWithAClearError) {
  struct Case {
    const char* stem;
    std::string text;
    bool loads;
  };
  // Taken from the engine, so the cases stay at the edge if the bound changes. With bound - 1
  // levels below the root the depth is exactly the bound, and one level more must fail.
  const int bound = engine::kMaxTreeDepth;
  const Case cases[] = {
      {"AtTheBound", deep_prefab(bound - 1), true},
      {"OneBeyond", deep_prefab(bound), false},
      {"FarBeyond", deep_prefab(20000), false},
      // Arrays nested past any tree the reader could build.
      {"DeepArray", R"({"format":"engine.prefab/1","root":{"name":)" + std::string(30000, '[') +
                        std::string(30000, ']') + "}}",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stem);
    world.write_content(std::string("resources/") + c.stem + ".prefab.json", c.text);
    world.clear_logs();
    auto prefab = Resources::load<Prefab>(c.stem);
    EXPECT_EQ(prefab != nullptr, c.loads);
    if (prefab) {
      // Depth counts the root as 1.
      EXPECT_EQ(prefab->depth(), bound);
    }
    if (!c.loads) {
      // One message even for trees thousands of levels too deep, and the same wording whether
      // objects or bare arrays are nested.
      EXPECT_EQ(world.count_logs(engine::log::Level::Error, "nest deeper than"), 1u);
    }
  }
}

TEST_F(PrefabInstantiate, NestedPrefabsCountTowardsTheDepthBound) {
  // The sums below need an even bound: two halves from integer division add up to it only then.
  const int bound = engine::kMaxTreeDepth;
  // Half is bound / 2 levels deep, counting its root.
  world.write_content("resources/Half.prefab.json", deep_prefab(bound / 2 - 1));
  // Placed at depth bound / 2 + 1, the instance's bound / 2 levels reach the bound exactly.
  world.write_content("resources/Fits.prefab.json", deep_prefab(bound / 2, R"({"prefab":"Half"})"));
  // One more level above the nested instance makes bound + 1, although each document on its own is
  // well within the bound.
  world.write_content("resources/TooDeep.prefab.json", deep_prefab(bound / 2 + 1, R"({"prefab":"Half"})"));
  auto fits = Resources::load<Prefab>("Fits");
  ASSERT_NE(fits, nullptr);
  EXPECT_EQ(fits->depth(), bound);
  world.clear_logs();
  EXPECT_EQ(Resources::load<Prefab>("TooDeep"), nullptr);
  EXPECT_EQ(world.count_logs(engine::log::Level::Error, "objects nest deeper than"), 1u);
}

TEST_F(PrefabInstantiate, InstantiateClonesWithSuffixFieldsAndHooks) {
  // The layer needs its name before the load, because a document with an unknown layer is
  // rejected.
  engine::Layers::set_name(5, "Vistra");
  // Ids number objects and components alike within one document. The root's Linker refers to 2 and
  // 4, which come later in the text, so references can be resolved only once the whole tree
  // exists. The title's Linker points back at 1 and 3, closing the circle.
  world.write_content("resources/Panel.prefab.json", R"({ "format": "engine.prefab/1",
    "root": { "id": 1, "name": "WarningNode", "layer": "Vistra", "position": [1, 2, 3], "euler": [0, 90, 0],
      "components": [ { "type": "prefab_test::Setup", "fields": { "Quality": 4 } },
                      { "type": "engine::testing::HookRecorder", "fields": { "label": "root" } },
                      { "type": "prefab_test::Linker", "id": 3, "fields": { "Other": {"ref": 2}, "Peer": {"ref": 4} } } ],
      "children": [
        { "id": 2, "name": "Title", "tag": "Player", "components": [
            { "type": "engine::testing::HookRecorder", "fields": { "label": "title" } },
            { "type": "prefab_test::Linker", "id": 4, "enabled": false, "fields": { "Other": {"ref": 1}, "Peer": {"ref": 3} } } ] },
        { "name": "Hidden", "active": false,
          "components": [ { "type": "engine::testing::HookRecorder", "fields": { "label": "hidden" } } ] } ] } })");
  auto prefab = Resources::load<Prefab>("Panel");
  ASSERT_NE(prefab, nullptr);
  EXPECT_TRUE(hook_log().entries().empty());  // a prototype never gets hooks

  SceneObject* copy = engine::instantiate(*prefab);
  ASSERT_NE(copy, nullptr);
  // Hooks go object by object from the root down. Hidden has a recorder too, but its inactive flag
  // keeps it out of the list.
  EXPECT_EQ(hook_log().entries(), (Strings{"root.create", "root.enable", "title.create", "title.enable"}));
  EXPECT_EQ(copy->name(), "WarningNode(Clone)");
  // The suffix "(Clone)" is 7 characters long, so cutting 7 gives back the prefab's name.
  EXPECT_EQ(copy->name().substr(0, copy->name().size() - 7), "WarningNode");
  EXPECT_EQ(copy->layer, 5);
  EXPECT_EQ(copy->scene(), &engine::Scenes::active());
  EXPECT_EQ(copy->transform().local_position(), engine::Vector3(1, 2, 3));
  EXPECT_EQ(copy->get_component<ClientSetupLike>()->Quality, 4);
  SceneObject* title = copy->transform().find("Title")->scene_object();
  SceneObject* hidden = copy->transform().find("Hidden")->scene_object();
  EXPECT_EQ(title->tag, "Player");
  EXPECT_FALSE(hidden->self_active());
  // References inside the copy point at the copies.
  auto* root_link = copy->get_component<Linker>();
  auto* title_link = title->get_component<Linker>();
  // The four checks cover object and component references in both directions; one that still
  // pointed at the prototype would fail them.
  EXPECT_EQ(root_link->Other.get(), title);
  EXPECT_EQ(root_link->Peer.get(), title_link);
  EXPECT_EQ(title_link->Other.get(), copy);
  EXPECT_EQ(title_link->Peer.get(), root_link);
  EXPECT_FALSE(title_link->enabled());
  // The prototype is untouched.
  EXPECT_EQ(prefab->root()->name(), "WarningNode");
  // The prototype's reference still leads to its own Title, which has no scene; the copy's Title
  // is in the active one.
  EXPECT_EQ(prefab->root()->get_component<Linker>()->Other.get()->scene(), nullptr);

  hook_log().clear();
  // Hidden kept its deferred creation through the copy, so its first activation gives create and
  // then enable.
  hidden->set_active(true);
  EXPECT_EQ(hook_log().entries(), (Strings{"hidden.create", "hidden.enable"}));
}

TEST_F(PrefabInstantiate, CopyOfASceneObjectKeepsOutsideReferences) {
  SceneObject& outside = SceneObject::create("Outside");
  SceneObject& original = SceneObject::create("Original");
  SceneObject& child = SceneObject::create("Child", &original.transform());
  auto& link = child.add_component<Linker>();
  // The three fields cover a reference leaving the copied tree, one staying inside it (here to the
  // component itself) and a plain value.
  link.Other = &outside;
  link.Peer = &link;
  link.Depth = 3;
  original.transform().set_position({5, 0, 0});
  SceneObject& parent = SceneObject::create("Parent");
  parent.transform().set_position({100, 0, 0});

  // By default the local position is kept: (5, 0, 0) under a parent at 100 puts the copy at 105 in
  // the world.
  SceneObject* local = engine::instantiate(original, &parent.transform());
  ASSERT_NE(local, nullptr);
  EXPECT_EQ(local->transform().parent(), &parent.transform());
  EXPECT_EQ(local->transform().local_position(), engine::Vector3(5, 0, 0));
  auto* copy_link = local->transform().get_child(0)->scene_object()->get_component<Linker>();
  EXPECT_EQ(copy_link->Other.get(), &outside);
  EXPECT_EQ(copy_link->Peer.get(), copy_link);
  EXPECT_EQ(copy_link->Depth, 3);
  EXPECT_EQ(local->transform().get_child(0)->scene_object()->name(), "Child");  // only the root is renamed

  // The last argument keeps the world position instead, so the copy stays at 5 although its parent
  // is at 100.
  SceneObject* world_copy = engine::instantiate(original, &parent.transform(), true);
  EXPECT_EQ(world_copy->transform().position(), engine::Vector3(5, 0, 0));
  SceneObject* placed = engine::instantiate(original, {1, 1, 1}, engine::Quaternion::identity());
  EXPECT_EQ(placed->transform().position(), engine::Vector3(1, 1, 1));
  EXPECT_EQ(placed->transform().parent(), nullptr);
  // Without a parent the copy becomes a root of the active scene and is added at the end.
  EXPECT_EQ(engine::Scenes::active().roots().back(), placed);
}

TEST_F(PrefabInstantiate, ReferencesInsideVectorsAndRecordsAreRemapped) {
  SceneObject& outside = SceneObject::create("Outside");
  SceneObject& original = SceneObject::create("Original");
  SceneObject& child = SceneObject::create("Child", &original.transform());
  auto& web = original.add_component<prefab_test::Web>();
  auto& child_link = child.add_component<Linker>();
  // One entry for each outcome: the child is replaced by its copy, the outside object is kept, the
  // original's own root becomes the copy, and null stays null. Order and length must not change.
  web.Nodes = {&child, &outside, &original, nullptr};
  web.Hops[0].Back = &child_link;
  web.Hops[1].Back = &outside.transform();

  SceneObject* copy = engine::instantiate(original);
  SceneObject* copy_child = copy->transform().get_child(0)->scene_object();
  auto* w = copy->get_component<prefab_test::Web>();
  // Makes sure that the checks below read the copy's component and not the original's.
  ASSERT_NE(w, &web);
  EXPECT_EQ(w->Nodes, (std::vector<engine::Handle<SceneObject>>{copy_child, &outside, copy, nullptr}));
  EXPECT_EQ(w->Hops[0].Back.get(), copy_child->get_component<Linker>());
  EXPECT_EQ(w->Hops[1].Back.get(), &outside.transform());
  // The original keeps its own references.
  EXPECT_EQ(web.Nodes[0].get(), &child);
}

TEST_F(PrefabInstantiate, UnderAnInactiveHolderNothingRunsUntilActivated) {
  world.write_content("resources/Rec.prefab.json", R"({"format":"engine.prefab/1","root":{"name":"Rec",
      "components":[{"type":"engine::testing::HookRecorder","fields":{"label":"rec"}}]}})");
  SceneObject& holder = SceneObject::create("ClientSettings");
  // Puts the holder in the persistent scene. The copy made under it ends up there as well, since a
  // child belongs to its parent's scene.
  engine::keep_across_loads(holder);
  holder.set_active(false);
  // The prefab pointer is a temporary that ends with this statement; the copy is used afterwards
  // without it.
  SceneObject* copy = engine::instantiate(*Resources::load<Prefab>("Rec"), &holder.transform());
  world.frames(2);
  EXPECT_TRUE(hook_log().entries().empty());
  // The component exists although no hook has run: an inactive ancestor holds back the hooks, not
  // the copying.
  EXPECT_NE(copy->get_component<HookRecorder>(), nullptr);
  EXPECT_EQ(copy->scene(), &engine::Scenes::persistent());
}

TEST_F(PrefabInstantiate, NestedPrefabsTakeOverrides) {
  world.write_content("resources/Common/Badge.prefab.json", R"({"format":"engine.prefab/1","root":{"name":"Badge",
      "position":[1,1,1],"components":[{"type":"prefab_test::Setup","fields":{"Quality":1,"SessionID":"badge"}}],
      "children":[{"name":"Icon"}]}})");
  // The child entry names another prefab and lists only what differs. Its "fields" are keyed by
  // component type, and id 7 stands for the nested instance, so the card's Linker can refer to it
  // like any other child.
  world.write_content("resources/Card.prefab.json", R"({"format":"engine.prefab/1","root":{"name":"Card",
      "components":[{"type":"prefab_test::Linker","fields":{"Other":{"ref":7}}}],
      "children":[{"prefab":"Common/Badge","id":7,"name":"MyBadge","position":[20,20,0],"active":false,
                   "fields":{"prefab_test::Setup":{"Quality":6}}}]}})");
  // Badge has no Linker, and an override cannot add a component, so the whole document is refused.
  world.write_content("resources/BadOverride.prefab.json", R"({"format":"engine.prefab/1","root":{"name":"X",
      "children":[{"prefab":"Common/Badge","fields":{"prefab_test::Linker":{"Depth":1}}}]}})");
  auto card = Resources::load<Prefab>("Card");
  ASSERT_NE(card, nullptr);
  SceneObject* badge = card->root()->transform().find("MyBadge")->scene_object();
  EXPECT_EQ(badge->transform().local_position(), engine::Vector3(20, 20, 0));
  EXPECT_FALSE(badge->self_active());
  EXPECT_EQ(badge->get_component<ClientSetupLike>()->Quality, 6);
  // Overrides work field by field: Quality changes while SessionID keeps the badge's own value.
  EXPECT_EQ(badge->get_component<ClientSetupLike>()->SessionID, "badge");
  EXPECT_NE(badge->transform().find("Icon"), nullptr);
  EXPECT_TRUE(badge->is_prototype());
  EXPECT_EQ(card->root()->get_component<Linker>()->Other.get(), badge);
  // The nested prefab itself is unchanged.
  EXPECT_EQ(Resources::load<Prefab>("Common/Badge")->get_component<ClientSetupLike>()->Quality, 1);

  EXPECT_EQ(Resources::load<Prefab>("BadOverride"), nullptr);
  EXPECT_EQ(world.count_logs(engine::log::Level::Error, "/root/children/0/fields/prefab_test::Linker"), 1u);
}

TEST_F(PrefabInstantiate, ReferencesToAnotherPrefabReachItsRootAndKeepItLoaded) {
  world.write_content("resources/Shared/Models.prefab.json", R"({"format":"engine.prefab/1","root":{"name":"Models",
      "components":[{"type":"prefab_test::Setup","fields":{"SessionID":"shared"}},{"type":"prefab_test::Linker"}]}})");
  // One field takes the root object, the other the root's Linker; the nested
  // instance's override may point there too.
  world.write_content("resources/User.prefab.json", R"({"format":"engine.prefab/1","root":{"name":"User",
      "components":[{"type":"prefab_test::Linker","fields":{"Other":{"asset":"Shared/Models"},
                                                            "Peer":{"asset":"Shared/Models"}}}],
      "children":[{"prefab":"Shared/Models","name":"Inner","fields":{"prefab_test::Linker":{"Peer":{"asset":"Shared/Models"}}}}]}})");
  auto user = Resources::load<Prefab>("User");
  ASSERT_NE(user, nullptr);
  auto models = Resources::load<Prefab>("Shared/Models");
  ASSERT_NE(models, nullptr);
  auto* link = user->root()->get_component<Linker>();
  // Both fields name the same asset; the type of the handle decides whether it gets the root
  // object or the Linker on that root.
  EXPECT_EQ(link->Other.get(), models->root());
  EXPECT_EQ(link->Peer.get(), models->root()->get_component<Linker>());
  auto* inner = user->root()->transform().find("Inner")->scene_object()->get_component<Linker>();
  EXPECT_EQ(inner->Peer.get(), models->root()->get_component<Linker>());

  // Instances point at the same shared object, not at a copy of it.
  SceneObject* a = engine::instantiate(*user);
  SceneObject* b = engine::instantiate(*user);
  // An asset reference is not part of the copied tree, so copying keeps it as it is and both
  // instances share one target.
  EXPECT_EQ(a->get_component<Linker>()->Peer.get(), b->get_component<Linker>()->Peer.get());
  EXPECT_EQ(a->get_component<Linker>()->Other.get(), models->root());

  // The referenced prefab stays loaded while the referring one is, and goes
  // with it.
  const Prefab* shared = models.get();
  models.reset();
  // No variable here holds Models any more, but User still refers to it, so the load below must
  // return the same address.
  Resources::unload_unused();
  EXPECT_EQ(Resources::load<Prefab>("Shared/Models").get(), shared);
  // With User gone nothing keeps Models loaded. The instances a and b hold only handles, which do
  // not keep a prefab alive, and so a's reference reads null after the unload.
  user.reset();
  Resources::unload_unused();
  EXPECT_EQ(a->get_component<Linker>()->Other.get(), nullptr);
}

TEST_F(PrefabInstantiate, BadReferencesToAnotherPrefab) {
  world.write_content("resources/Plain.prefab.json", R"({"format":"engine.prefab/1","root":{"name":"Plain"}})");
  // Peer needs a Linker and Plain has no components, so the type does not fit, which rejects the
  // document.
  world.write_content("resources/WrongKind.prefab.json", R"({"format":"engine.prefab/1","root":{"name":"W",
      "components":[{"type":"prefab_test::Linker","fields":{"Peer":{"asset":"Plain"}}}]}})");
  world.write_content("resources/Missing.prefab.json", R"({"format":"engine.prefab/1","root":{"name":"M",
      "components":[{"type":"prefab_test::Linker","fields":{"Other":{"asset":"Nowhere"},"Depth":2}}]}})");
  world.write_content("resources/Self.prefab.json", R"({"format":"engine.prefab/1","root":{"name":"S",
      "components":[{"type":"prefab_test::Linker","fields":{"Other":{"asset":"Self"}}}]}})");
  // A reference may give either an asset or a local id, not both.
  world.write_content("resources/Extra.prefab.json", R"({"format":"engine.prefab/1","root":{"name":"E",
      "components":[{"type":"prefab_test::Linker","fields":{"Other":{"asset":"Plain","ref":1}}}]}})");

  EXPECT_EQ(Resources::load<Prefab>("WrongKind"), nullptr);
  EXPECT_EQ(world.count_logs(engine::log::Level::Error, "wrong kind"), 1u);
  // A missing prefab leaves the reference empty and the rest loads.
  auto missing = Resources::load<Prefab>("Missing");
  // An absent target is milder than a wrong one: it costs a warning and an empty handle, and Depth
  // is still read.
  ASSERT_NE(missing, nullptr);
  EXPECT_EQ(missing->root()->get_component<Linker>()->Other.get(), nullptr);
  EXPECT_EQ(missing->root()->get_component<Linker>()->Depth, 2);
  EXPECT_EQ(world.count_logs(engine::log::Level::Warning, "Nowhere"), 1u);
  EXPECT_EQ(Resources::load<Prefab>("Self"), nullptr);
  EXPECT_EQ(world.count_logs(engine::log::Level::Error, "refers to itself"), 1u);
  EXPECT_EQ(Resources::load<Prefab>("Extra"), nullptr);
  // Scenes keep nothing loaded, so they cannot point into a prefab.
  EXPECT_THROW(engine::Scenes::check_json(engine::parse_json_text(R"({"format":"engine.scene/1","objects":[{"name":"A",
      "components":[{"type":"prefab_test::Linker","fields":{"Other":{"asset":"Plain"}}}]}]})", "s"), "s"),
               engine::ContentError);
}

TEST_F(PrefabInstantiate, PrototypesCannotBeChangedThroughTheSceneApi) {
  world.write_content("resources/P.prefab.json", R"({"format":"engine.prefab/1","root":{"name":"P","children":[{"name":"C"}]}})");
  auto p = Resources::load<Prefab>("P");
  SceneObject* root = p->root();
  // This and the next three attempts (destroying a child at once, moving a live object under the
  // prototype, copying into it) are each refused with a warning, hence the count of at least four
  // at the end.
  engine::destroy(root);
  engine::destroy_now(root->transform().get_child(0)->scene_object());
  SceneObject& live = SceneObject::create("Live");
  live.transform().set_parent(root->transform().get_child(0));
  EXPECT_EQ(engine::instantiate(live, &root->transform()), nullptr);
  // A deferred destroy would take effect only at the end of a frame, so one must run before the
  // tree is checked. The child count of 1 then shows that nothing was removed and nothing was
  // added.
  world.frame();
  EXPECT_EQ(root->transform().child_count(), 1);
  EXPECT_EQ(live.transform().parent(), nullptr);
  EXPECT_GE(world.count_logs(engine::log::Level::Warning), 4u);
}

}  // namespace
