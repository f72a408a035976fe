// The stored-design format and the loader: classes by name, properties,
// events by handler name, positions from the lower-left corner.
#include <gtest/gtest.h>

#include "GuiTestSupport.h"
#include "spcc/FormLoader.h"
#include "spcc/StdCtrls.h"
#include "spcc/TestSeam.h"

namespace {

// Loads small designs written as text into a form and checks the controls, bound events and
// positions that result, or the error when a design cannot be loaded. Load registers the classes
// and the text, then has the form read it; the form publishes the field and handlers that the
// design refers to by name. Designs measure from the lower-left corner while Qt measures from the
// top, so the expected positions are converted by hand.
class TLoaderForm : public spcc::TForm {
 public:
  static constexpr const char* kClassName = "TLoaderForm";
  using spcc::TForm::TForm;
  const char* ClassName() const override { return kClassName; }
  spcc::TPublished Published() override {
    spcc::TPublished published;
    published.fields = {spcc::PublishedField(Button1, "Button1")};
    // The two handlers have different event types. FormOnClose exists so that the error table can
    // bind a known name to an event of the wrong kind.
    published.handlers = {{"Button1OnClick", spcc::TNotifyEvent([this](spcc::TObject*) { ++clicks; })},
                          {"FormOnClose", spcc::TCloseEvent([](spcc::TObject*, spcc::TCloseAction&) {})}};
    return published;
  }
  // Null until a design with a button of this name is loaded; it owns nothing.
  spcc::TButton* Button1 = nullptr;
  int clicks = 0;
};

void RegisterTestClasses() {
  spcc::RegisterClasses({spcc::ClassOf<TLoaderForm>(), spcc::ClassOf<spcc::TButton>(),
                         spcc::ClassOf<spcc::TGroupBox>(), spcc::ClassOf<spcc::TLabel>()});
}

// The application must exist before any widget, and classes and text must be registered before
// LoadDesign. A DesignError passes through to the caller, and the unique_ptr frees the half-loaded
// form.
std::unique_ptr<TLoaderForm> Load(const std::string& text) {
  TestApplication();
  RegisterTestClasses();
  spcc::RegisterFormDesign("TEST", text);
  auto form = std::make_unique<TLoaderForm>(nullptr);
  form->LoadDesign("TEST");
  return form;
}

// Button1 and Label1 store no size, so the tests on them also cover the class defaults.
constexpr const char* kDesign = R"(
# a window with a group box and a button in it
TLoaderForm LoaderForm {
  ClientWidth = 300
  ClientHeight = 200
  Caption = "Loader \"test\""
  TGroupBox GroupBox1 {
    Left = 10
    Bottom = 20
    Width = 150
    Height = 100
    TButton Button1 {
      Left = 5
      Bottom = 8
      Caption = "Go"
      OnClick -> Button1OnClick
    }
  }
  TLabel Label1 { Left = 1 Bottom = 2 }
}
)";

TEST(FormLoaderTest, CreatesControlsWithStoredPropertiesAndBoundEvents) {
  auto form = Load(kDesign);
  EXPECT_EQ(form->Caption(), "Loader \"test\"");
  ASSERT_NE(form->Button1, nullptr);
  EXPECT_EQ(form->Button1->Caption(), "Go");
  // Class default size where none is stored.
  EXPECT_EQ(form->Button1->Width(), 80);
  EXPECT_EQ(form->Button1->Height(), 30);
  spcc::test::Click(*form->Button1);
  EXPECT_EQ(form->clicks, 1);
}

TEST(FormLoaderTest, PlacesControlsFromTheLowerLeftCorner) {
  auto form = Load(kDesign);
  auto& group = spcc::test::Find<spcc::TGroupBox>(*form, "GroupBox1");
  // top = parent client height - (Bottom + Height)
  EXPECT_EQ(group.Widget()->geometry(), QRect(10, 200 - (20 + 100), 150, 100));
  // Counted within the group box, not the window: 100 - (8 + 30) gives a top of 62.
  EXPECT_EQ(form->Button1->Widget()->geometry(), QRect(5, 100 - (8 + 30), 80, 30));
  EXPECT_EQ(spcc::test::Find<spcc::TLabel>(*form, "Label1").Widget()->geometry(), QRect(1, 200 - 22, 100, 20));
  // A parent that grows moves its children with its lower edge.
  group.SetHeight(120);
  // The box grew by 20, so the button's top moves from 62 to 82 and its distance from the lower
  // edge stays 8.
  EXPECT_EQ(form->Button1->Widget()->geometry().top(), 120 - 38);
}

struct BadDesign {
  const char* name;
  const char* text;
  const char* named;  // what the error must name
};

void PrintTo(const BadDesign& design, std::ostream* out) { *out << design.name; }

class FormLoaderErrorTest : public ::testing::TestWithParam<BadDesign> {};

TEST_P(FormLoaderErrorTest, NamesWhatCannotBeLoaded) {
  try {
    Load(GetParam().text);
    // Reached only if nothing was thrown. An exception of another type is not caught here and
    // fails the test as well.
    FAIL() << "loaded";
  } catch (const spcc::DesignError& error) {
    EXPECT_NE(std::string(error.what()).find(GetParam().named), std::string::npos) << error.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Designs, FormLoaderErrorTest,
    ::testing::Values(
        BadDesign{"UnknownClass", "TLoaderForm F { TFancyKnob Knob1 { } TButton Button1 { } }", "TFancyKnob"},
        BadDesign{"UnknownProperty", "TLoaderForm F { TButton Button1 { Wobble = 3 } }", "Wobble"},
        BadDesign{"UnknownHandler", "TLoaderForm F { TButton Button1 { OnClick -> Missing } }", "Missing"},
        BadDesign{"HandlerOfAnotherKind", "TLoaderForm F { TButton Button1 { OnClick -> FormOnClose } }", "OnClick"},
        BadDesign{"ValueOfAnotherKind", "TLoaderForm F { TButton Button1 { Left = \"x\" } }", "Left"},
        BadDesign{"PublishedFieldMissing", "TLoaderForm F { TLabel Label1 { } }", "Button1"},
        BadDesign{"AnotherFormClass", "TOtherForm F { }", "TOtherForm"},
        BadDesign{"UnendedText", "TLoaderForm F {\n TButton Button1 {\n Caption = \"open\n } }", "line 3"}),
    [](const ::testing::TestParamInfo<BadDesign>& param) { return std::string(param.param.name); });

}  // namespace
