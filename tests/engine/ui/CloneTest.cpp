// Object::Instantiate copies every engine component with its settings, and
// links into the copied subtree point at the copies.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Clip.h"
#include "engine/ui/ClipPlayer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/ScreenLoader.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiCanvas.h"
#include "tests/support/SceneDriver.h"

namespace engine {
namespace {

// The nodes between them carry the components that the test reads back from the copy. The scroll
// view's "Content" and the input field's "Text" name child nodes; these are the links a copy has
// to point at its own children.
constexpr const char* kEverything = R"({
  "name": "Root", "rect": { "size": [400, 300] }, "group": { "alpha": 0.5 },
  "sorting": { "layer": "Default", "order": 3 },
  "children": [
    { "name": "Picture", "image": { "sprite": "circle", "color": "#ff000080",
                                    "fill": "radial", "fillAmount": 0.25 },
      "button": { "handler": "", "sound": "Pop", "interactable": false },
      "animator": { "triggers": { "Big": "CellBig" }, "enabled": false } },
    { "name": "Label", "text": { "text": "Hi", "size": 30, "bold": true,
                                 "shadow": "#000000", "shadowOffset": [0, -2] },
      "clips": { "loop": true } },
    { "name": "Sparks", "particles": { "sprite": "soft_dot", "max": 7, "rate": 3,
                                      "space": "world" },
      "skeleton": { "clearOnDisable": true, "mix": 0.3 } },
    { "name": "Trail", "line": { "width": 5, "points": [[0, 0], [4, 4]] } },
    { "name": "List", "mask": true, "scroll": { "content": "Content", "horizontal": true },
      "children": [ { "name": "Content" } ] },
    { "name": "Field", "input": { "text": "Text", "limit": 4 },
      "children": [ { "name": "Text", "text": { "text": "" } } ] } ] })";

// Lists the components under root by their runtime type, since typeid on the dereferenced pointer
// sees the derived class. The names differ between compilers, so they serve only for comparing two
// lists made in the same run. Equal lists mean the same types, in the same order and number.
std::vector<std::string> Kinds(const Object& root) {
    std::vector<std::string> kinds;
    for (const Component* c : root.GetComponentsInChildren<Component>(true)) {
        kinds.emplace_back(typeid(*c).name());
    }
    return kinds;
}

TEST(Clone, InstantiateKeepsEveryComponentWithItsSettings) {
    // The animator refers to the clip "CellBig", which the definition above does not hold, so the
    // library is filled before the screen is built.
    ClipLibrary::Instance().LoadResources();
    test::SceneDriver driver;
    Object& original = ScreenLoader::Instantiate(ScreenLoader::ParseText(kEverything, "t.json"),
                                                 driver.Root(), ScreenBindings{});
    // The definition has no canvas or event system, so they are added by hand to have Kinds cover
    // them too.
    original.AddComponent<UiCanvas>();
    original.AddComponent<EventSystem>();
    // The copy is taken from an inactive object, so Instantiate must not depend on the original
    // being active.
    original.SetActive(false);

    // Both trees now sit under the same parent with equal node names, so the lookups below start
    // from the copy or the original, never from the driver's root.
    Object& copy = original.Instantiate(&driver.Root());

    EXPECT_EQ(Kinds(copy), Kinds(original));
    EXPECT_EQ(copy.GetComponent<CanvasGroup>()->Alpha(), 0.5f);
    EXPECT_EQ(copy.GetComponent<SortingOverride>()->Order(), 3);
    Object& picture = *copy.Find("Picture");
    EXPECT_EQ(picture.GetComponent<Image>()->SpriteName(), "circle");
    EXPECT_EQ(picture.GetComponent<Image>()->GetFillMethod(), Image::FillMethod::Radial);
    EXPECT_EQ(picture.GetComponent<Image>()->FillAmount(), 0.25f);
    // Alpha 80 in hex is 128 of 255, about 0.502, so the copy is compared with the original's
    // parsed value instead of a rounded literal.
    EXPECT_EQ(picture.GetComponent<Image>()->GetColor().a,
              original.Find("Picture")->GetComponent<Image>()->GetColor().a);
    EXPECT_EQ(picture.GetComponent<Button>()->ClickSound(), "Pop");
    EXPECT_FALSE(picture.GetComponent<Button>()->Interactable());
    EXPECT_TRUE(picture.GetComponent<Animator>()->HasTrigger("Big"));
    EXPECT_FALSE(picture.GetComponent<Animator>()->Enabled());
    Text& label = *copy.Find("Label")->GetComponent<Text>();
    EXPECT_EQ(label.GetText(), "Hi");
    EXPECT_EQ(label.FontSize(), 30.0f);
    EXPECT_TRUE(label.Bold());
    ParticleSystem& sparks = *copy.Find("Sparks")->GetComponent<ParticleSystem>();
    EXPECT_EQ(sparks.Settings().maxParticles, 7);
    EXPECT_EQ(sparks.Settings().rate, 3.0f);
    EXPECT_EQ(sparks.SimulationSpace(), ParticleSystem::Space::World);
    // 0.3 has no exact binary form, yet exact comparison holds as long as the copy takes over the
    // float unchanged.
    EXPECT_EQ(copy.Find("Sparks")->GetComponent<SkeletonPlayer>()->MixDuration(), 0.3f);
    EXPECT_EQ(copy.Find("Trail")->GetComponent<LineRenderer>()->Width(), 5.0f);
    EXPECT_EQ(copy.Find("Trail")->GetComponent<LineRenderer>()->Positions().size(), 2u);

    // Links into the subtree name the copies, never the original's children.
    EXPECT_EQ(copy.Find("List")->GetComponent<ScrollView>()->Content(), copy.Find("List/Content"));
    // The field writes through its text link and cuts the input at its limit of 4, so "abcdef"
    // becomes "abcd". Had the copy kept the original's link, the text would appear in the
    // original's child and the copy's would stay empty, which the next two lines tell apart.
    copy.Find("Field")->GetComponent<InputField>()->SetText("abcdef");
    EXPECT_EQ(copy.Find("Field/Text")->GetComponent<Text>()->GetText(), "abcd");
    EXPECT_EQ(original.Find("Field/Text")->GetComponent<Text>()->GetText(), "");
}

}  // namespace
}  // namespace engine
