// Forms and the application: creation order, modal showing, closing, and
// errors that escape handlers.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include "GuiTestSupport.h"
#include "spcc/Dialogs.h"
#include "spcc/FormLoader.h"
#include "spcc/TestSeam.h"

namespace {

// Takes forms through creation, showing, modal running, closing and failing handlers, and reads
// the outcome from a probe form that counts its events and misbehaves when a flag is set.
// FormsTest registers the probe's class and design, makes a new application for each test, and
// replaces message boxes with a hook that records the text and gives a preset answer. The static
// variable must point at the right form pointer before a form is created, because the creation
// handler reads through it. A separate test compares a designed position with the window's frame
// on the screen.
class TProbeForm : public spcc::TForm {
 public:
  static constexpr const char* kClassName = "TProbeForm";
  // SetUp registers kProbeDesign under this same name; keep the two in step.
  static constexpr const char* kDesignName = "PROBE";
  using spcc::TForm::TForm;
  const char* ClassName() const override { return kClassName; }
  spcc::TPublished Published() override {
    spcc::TPublished published;
    // The names here must match those after the arrows in kProbeDesign, which is how the design's
    // events find these methods.
    published.handlers = {spcc::PublishedHandler("ProbeOnCreate", this, &TProbeForm::ProbeOnCreate),
                          spcc::PublishedHandler("ProbeOnClose", this, &TProbeForm::ProbeOnClose),
                          spcc::PublishedHandler("ProbeOnShow", this, &TProbeForm::ProbeOnShow)};
    return published;
  }
  void ProbeOnCreate(spcc::TObject*) {
    // True only if the caller's pointer was filled in before this handler ran.
    variableSetAtCreation = *variable == this;
    if (closeWhileCreating) Close();
  }
  void ProbeOnClose(spcc::TObject*, spcc::TCloseAction& action) {
    // Counted before the throw, so a failing close still shows up in the count.
    ++closes;
    if (failOnClose) throw spcc::Exception("close failed");
    if (keepOpen) action = spcc::TCloseAction::caNone;
  }
  void ProbeOnShow(spcc::TObject*) {
    ++shows;
    // Sampled inside the handler, which tells whether the event comes before or after the window
    // appears.
    visibleAtShow = Showing();
    if (failOnShow) throw spcc::Exception("show failed");
  }

  static inline TProbeForm** variable = nullptr;
  // Static because it is needed during creation, when no object exists yet to carry the flag. The
  // flags below belong to one form and can be set only after CreateForm.
  static inline bool closeWhileCreating = false;
  bool variableSetAtCreation = false;
  bool keepOpen = false;
  bool failOnClose = false;
  bool failOnShow = false;
  // Starts as true, so a test expecting false also fails if the handler never ran.
  bool visibleAtShow = true;
  int closes = 0;
  int shows = 0;
};

constexpr const char* kProbeDesign = R"(TProbeForm Probe {
  ClientWidth = 200 ClientHeight = 100
  OnCreate -> ProbeOnCreate
  OnClose -> ProbeOnClose
  OnShow -> ProbeOnShow
})";

class FormsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Qt's application object refers to argc and argv for its whole life, so they need static
    // storage. As in main, argv ends with a null pointer.
    static int argc = 1;
    static char name[] = "forms";
    static char* argv[] = {name, nullptr};
    spcc::InitClassLibrary(argc, argv);
    spcc::RegisterClasses({spcc::ClassOf<TProbeForm>()});
    spcc::RegisterFormDesign("PROBE", kProbeDesign);
    // Answers in place of a message box, so no test waits for a user. Only a yes/no question gets
    // the preset answer; other messages get Ok. The hook captures the fixture, so TearDown must
    // remove it.
    spcc::SetMessageHook([this](const std::string& text, spcc::TMessageButtons buttons) {
      messages.push_back(text);
      return buttons == spcc::TMessageButtons::YesNo ? answer : spcc::TMessageAnswer::Ok;
    });
    app = std::make_unique<spcc::TApplication>(argc, argv);
    // Static members outlive a test, so both are set again here to keep one test from affecting
    // the next.
    TProbeForm::variable = &main;
    TProbeForm::closeWhileCreating = false;
  }
  void TearDown() override {
    // Freed first, while the hooks still stand and the form pointers it resets still exist.
    app.reset();
    spcc::SetMessageHook({});
    spcc::test::SetModalHook({});
  }

  std::unique_ptr<spcc::TApplication> app;
  TProbeForm* main = nullptr;
  TProbeForm* second = nullptr;
  std::vector<std::string> messages;
  // By default an error is reported and the program goes on.
  spcc::TMessageAnswer answer = spcc::TMessageAnswer::No;
};

TEST_F(FormsTest, CreateFormSetsTheVariableBeforeTheCreationHandlerAndTheFirstIsTheMainWindow) {
  app->CreateForm(main);
  ASSERT_NE(main, nullptr);
  EXPECT_TRUE(main->variableSetAtCreation);
  EXPECT_EQ(app->MainForm(), main);
  // Without this the second form's creation handler would compare itself with the first form and
  // record false.
  TProbeForm::variable = &second;
  app->CreateForm(second);
  EXPECT_TRUE(second->variableSetAtCreation);
  EXPECT_EQ(app->MainForm(), main);
}

TEST_F(FormsTest, OnShowRunsBeforeTheWindowShows) {
  app->CreateForm(main);
  main->Show();
  EXPECT_EQ(main->shows, 1);
  EXPECT_FALSE(main->visibleAtShow);
  EXPECT_TRUE(main->Showing());
}

TEST_F(FormsTest, ShowModalReturnsWhenTheWindowIsClosedAndClosingTheMainWindowEndsTheApplication) {
  app->CreateForm(main);
  TProbeForm::variable = &second;
  app->CreateForm(second);
  bool modalWhileShown = false;
  // ShowModal returns only once the window is closed, so the hook has to close it; it also notes
  // the modal state while the window is up.
  spcc::test::SetModalHook([&](spcc::TForm& form) {
    modalWhileShown = form.Modal() || form.Widget()->isModal();
    spcc::test::CloseWindow(form);
  });
  second->ShowModal();
  EXPECT_TRUE(modalWhileShown);
  EXPECT_FALSE(second->Showing());
  EXPECT_EQ(second->closes, 1);
  // Only the main form, the first one created, ends the application by closing, as the steps below
  // show.
  EXPECT_FALSE(app->Terminated()) << "another window closing does not end the program";
  main->Show();
  spcc::test::CloseWindow(*main);
  EXPECT_EQ(main->closes, 1);
  EXPECT_TRUE(app->Terminated());
}

TEST_F(FormsTest, ActivationRunsOnActivateAndBringToFrontActivatesAShownWindowOnly) {
  app->CreateForm(main);
  TProbeForm::variable = &second;
  app->CreateForm(second);
  int activations = 0;
  main->OnActivate = [&](spcc::TObject*) { ++activations; };
  main->Show();
  // Activation arrives through the event queue, so the events must run before the counter is read.
  spcc::test::ProcessEvents();
  // A lower bound, since a window system may activate a window more than once.
  EXPECT_GE(activations, 1);
  second->BringToFront();
  spcc::test::ProcessEvents();
  EXPECT_FALSE(second->Showing()) << "a hidden window stays hidden";
  second->Show();
  main->BringToFront();
  spcc::test::ProcessEvents();
  EXPECT_TRUE(main->Widget()->isActiveWindow());
}

TEST_F(FormsTest, CloseHandlerThatAnswersNoneKeepsTheWindowOpen) {
  app->CreateForm(main);
  main->Show();
  main->keepOpen = true;
  main->Close();
  EXPECT_TRUE(main->Showing());
  EXPECT_FALSE(app->Terminated());
}

struct EscapeCase {
  spcc::TMessageAnswer answer;
  bool ends;
};

// An overload for the case itself, next to the shared template that takes GoogleTest's parameter
// info. Failure output and test names both use it.
std::string CaseName(const EscapeCase& escape) { return escape.ends ? "EndTheProgram" : "GoOn"; }
void PrintTo(const EscapeCase& escape, std::ostream* out) { *out << CaseName(escape); }

class EscapedErrorTest : public FormsTest, public ::testing::WithParamInterface<EscapeCase> {};

TEST_P(EscapedErrorTest, IsReportedAndTheUserDecidesWhetherTheProgramEnds) {
  answer = GetParam().answer;
  app->CreateForm(main);
  main->Show();
  main->failOnClose = true;
  main->Close();
  ASSERT_EQ(messages.size(), 1U);
  EXPECT_NE(messages[0].find("close failed"), std::string::npos);
  EXPECT_NE(messages[0].find("End the program?"), std::string::npos);
  EXPECT_EQ(app->Terminated(), GetParam().ends);
  // The handler threw before the close was finished. After No the window is still there; after Yes
  // it goes away with the program.
  EXPECT_EQ(main->Showing(), !GetParam().ends);
}

TEST_P(EscapedErrorTest, InTheShowHandlerOfAModalWindowDecidesWhetherItOpens) {
  answer = GetParam().answer;
  app->CreateForm(main);
  TProbeForm::variable = &second;
  app->CreateForm(second);
  second->failOnShow = true;
  int modalShowings = 0;
  spcc::test::SetModalHook([&](spcc::TForm& form) {
    ++modalShowings;
    spcc::test::CloseWindow(form);
  });
  second->ShowModal();
  ASSERT_EQ(messages.size(), 1U);
  EXPECT_NE(messages[0].find("show failed"), std::string::npos);
  // After No the window opens in spite of the failed handler, and the hook runs once. After Yes
  // ShowModal comes back without ever opening it, so the hook is not reached.
  EXPECT_EQ(modalShowings, GetParam().ends ? 0 : 1);
  EXPECT_FALSE(second->Showing());
  EXPECT_EQ(app->Terminated(), GetParam().ends);
}

INSTANTIATE_TEST_SUITE_P(Answers, EscapedErrorTest,
                         ::testing::Values(EscapeCase{spcc::TMessageAnswer::Yes, true},
                                           EscapeCase{spcc::TMessageAnswer::No, false}),
                         [](const ::testing::TestParamInfo<EscapeCase>& param) { return CaseName(param.param); });

TEST_F(FormsTest, OnceTheUserEndedTheProgramFurtherErrorsAskNothing) {
  answer = spcc::TMessageAnswer::Yes;
  // Dispatch catches what the action throws and returns false; true means that it ran to its end.
  EXPECT_FALSE(spcc::Dispatch([] { throw spcc::Exception("first"); }));
  EXPECT_TRUE(app->Terminated());
  // The program is already ending, so this error is still caught but asks no second question; the
  // message count stays at one.
  EXPECT_FALSE(spcc::Dispatch([] { throw spcc::Exception("second"); }));
  ASSERT_EQ(messages.size(), 1U);
  EXPECT_NE(messages[0].find("first"), std::string::npos);
}

TEST_F(FormsTest, ErrorOfAnyStandardKindIsReportedByDispatch) {
  // Thrown as a standard library exception instead of spcc::Exception; its text must still reach
  // the message.
  EXPECT_FALSE(spcc::Dispatch([] { throw std::out_of_range("index 7"); }));
  EXPECT_TRUE(spcc::Dispatch([] {}));
  ASSERT_EQ(messages.size(), 1U);
  EXPECT_NE(messages[0].find("index 7"), std::string::npos);
}

TEST_F(FormsTest, MainWindowClosedWhileItIsCreatedEndsWithoutItsCloseHandler) {
  // Must be set before CreateForm, because Close is called from within the creation handler.
  TProbeForm::closeWhileCreating = true;
  spcc::AddAutoCreateForm(main);
  app->CreateForm(main);
  app->StartUp();
  EXPECT_TRUE(app->Terminated());
  // The form did call Close, yet OnClose must not run for a window that was never shown.
  EXPECT_EQ(main->closes, 0);
  EXPECT_FALSE(main->Showing());
}

TEST_F(FormsTest, RunCreatesTheListedFormsHiddenAndShowsTheMainWindow) {
  spcc::AddAutoCreateForm(main);
  spcc::AddAutoCreateForm(second);
  app->CreateForm(main);
  // The first form exists already and StartUp makes the second, so the pointer is switched between
  // the two steps for the second form's creation handler.
  TProbeForm::variable = &second;
  app->StartUp();
  ASSERT_NE(second, nullptr);
  EXPECT_FALSE(second->Showing());
  EXPECT_TRUE(main->Showing());
  // Freed early to look at the variables; the reset in TearDown then finds an empty pointer and
  // does nothing.
  app.reset();
  EXPECT_EQ(main, nullptr) << "freeing the application resets the variables";
  EXPECT_EQ(second, nullptr);
}

}  // namespace

namespace {

class TPlacedForm : public spcc::TForm {
 public:
  static constexpr const char* kClassName = "TPlacedForm";
  using spcc::TForm::TForm;
  const char* ClassName() const override { return kClassName; }
};

TEST(FormPlaceTest, DesignedPlaceCountsFromTheScreensLowerLeftCorner) {
  static int argc = 1;
  static char name[] = "forms";
  static char* argv[] = {name, nullptr};
  spcc::InitClassLibrary(argc, argv);
  spcc::RegisterClasses({spcc::ClassOf<TPlacedForm>()});
  spcc::RegisterFormDesign("PLACED", "TPlacedForm Placed { ClientWidth = 100 ClientHeight = 50 Left = 30 Bottom = 40 }");
  TPlacedForm form(nullptr);
  form.LoadDesign("PLACED");
  form.Show();
  // The frame's size and place are settled only once the window is shown and its events have run.
  spcc::test::ProcessEvents();
  const QRect frame = form.Widget()->frameGeometry();
  const int screenHeight = QGuiApplication::primaryScreen()->geometry().height();
  EXPECT_EQ(frame.left(), 30);
  // Bottom is measured to the lower edge of the frame, title bar included. On a screen 600 high, a
  // frame 50 high would have its top at 600 - (40 + 50) = 510.
  EXPECT_EQ(frame.top(), screenHeight - (40 + frame.height()));
}

}  // namespace
