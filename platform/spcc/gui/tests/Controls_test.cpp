// Behaviour of the standard controls that the windows rely on.
#include <gtest/gtest.h>

#include <vector>

#include "GuiTestSupport.h"
#include "spcc/Components.h"
#include "spcc/ListControls.h"
#include "spcc/Notebook.h"
#include "spcc/StdCtrls.h"
#include "spcc/TestSeam.h"

namespace {

// A plain form holding controls made by code.
class ControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
    form.SetClientWidth(400);
    form.SetClientHeight(300);
  }
  // Creates the control through its registered class and hands ownership to the form, so the
  // reference stays valid as long as the form keeps the component. The parent is a separate
  // matter: it decides where the control sits, and is the form itself unless another is given.
  template <class T>
  T& Make(spcc::TControl* parent = nullptr) {
    auto component = spcc::ClassOf<T>().create(&form);
    T& control = static_cast<T&>(*component);
    form.InsertComponent(std::move(component));
    control.SetParent(parent != nullptr ? parent : &form);
    return control;
  }

  // Adds nothing to TForm but a class name of its own.
  class TPlainForm : public spcc::TForm {
   public:
    static constexpr const char* kClassName = "TPlainForm";
    using spcc::TForm::TForm;
    const char* ClassName() const override { return kClassName; }
  };
  // The application object comes before any widget.
  spcc::TApplication& app_ = TestApplication();
  TPlainForm form{nullptr};
};

TEST_F(ControlsTest, RadioButtonsAreExclusiveWithinTheirParentAndTheProgramMayUncheckAll) {
  auto& box1 = Make<spcc::TGroupBox>();
  auto& box2 = Make<spcc::TGroupBox>();
  auto& a = Make<spcc::TRadioButton>(&box1);
  auto& b = Make<spcc::TRadioButton>(&box1);
  auto& c = Make<spcc::TRadioButton>(&box2);
  int clicks = 0;
  b.OnClick = [&](spcc::TObject*) {
    EXPECT_TRUE(b.Checked()) << "checked before its handler runs";
    ++clicks;
  };
  // a and c are in different boxes, so both stay checked. The click on b then has to uncheck a and
  // leave c alone.
  a.SetChecked(true);
  c.SetChecked(true);
  spcc::test::Click(b);
  EXPECT_FALSE(a.Checked());
  EXPECT_TRUE(b.Checked());
  EXPECT_TRUE(c.Checked());
  EXPECT_EQ(clicks, 1);
  spcc::test::Click(b);
  EXPECT_TRUE(b.Checked()) << "a click never unchecks";
  // A Qt button in an exclusive group ignores being unchecked while it is the checked one, so the
  // control has to make this possible itself. Checking a afterwards shows that the exclusion still
  // works.
  b.SetChecked(false);
  EXPECT_FALSE(a.Checked());
  EXPECT_FALSE(b.Checked());
  a.SetChecked(true);
  EXPECT_FALSE(b.Checked());
}

TEST_F(ControlsTest, CheckBoxRunsOnExitWhenItLosesTheFocus) {
  auto& box = Make<spcc::TCheckBox>();
  auto& other = Make<spcc::TEdit>();
  int exits = 0;
  box.OnExit = [&](spcc::TObject*) { ++exits; };
  // Focus can move only in a window that is shown.
  form.Show();
  spcc::test::MoveFocus(box);
  // A click on the box that already has the focus must toggle it without an exit.
  spcc::test::Click(box);
  EXPECT_EQ(exits, 0);
  spcc::test::MoveFocus(other);
  EXPECT_EQ(exits, 1);
  EXPECT_TRUE(box.Checked());
}

TEST_F(ControlsTest, FocusGivenByUserTellsTheUsersFocusFromTheProgramsUntilItIsLeft) {
  auto& box = Make<spcc::TCheckBox>();
  auto& other = Make<spcc::TEdit>();
  std::vector<bool> atExit;
  // Asked from inside the handler: the answer must still hold while the control is being left, and
  // is reset only after that.
  box.OnExit = [&](spcc::TObject*) { atExit.push_back(box.FocusGivenByUser()); };
  form.Show();
  spcc::test::MoveFocus(other);
  atExit.clear();  // the box may have held the window's first focus
  spcc::test::MoveFocus(box);
  EXPECT_TRUE(box.FocusGivenByUser());
  spcc::test::MoveFocus(other);
  EXPECT_FALSE(box.FocusGivenByUser());
  // SetFocus() is the program's way to move the focus, whereas MoveFocus() acts as the user with
  // the Tab key.
  box.SetFocus();
  spcc::test::ProcessEvents();
  ASSERT_TRUE(box.Focused());
  EXPECT_FALSE(box.FocusGivenByUser());
  spcc::test::MoveFocus(other);
  box.SetFocus();
  spcc::test::ProcessEvents();
  // The box already has the focus from the program, so it is the key press that turns it into the
  // user's.
  spcc::test::Type(box, " ");
  EXPECT_TRUE(box.FocusGivenByUser()) << "a key pressed on it";
  spcc::test::MoveFocus(other);
  // One entry for each exit: reached by the user, by the program, and by the program with a key
  // pressed afterwards.
  EXPECT_EQ(atExit, (std::vector<bool>{true, false, true}));
}

// Qt moves the focus on when the page that holds it is hidden, and might pick a control outside
// the notebook on the way. The checkbox outside counts its entries to catch even a brief visit.
TEST_F(ControlsTest, APageChangeMovesTheFocusIntoTheNewPageWithoutPassingControlsOutside) {
  auto& notebook = Make<spcc::TTabbedNotebook>();
  spcc::TPage* one = notebook.AddPage("One", "");
  spcc::TPage* two = notebook.AddPage("Two", "");
  auto& first = Make<spcc::TEdit>(one);
  auto& second = Make<spcc::TEdit>(two);
  auto& outside = Make<spcc::TCheckBox>();
  int outsideEntries = 0;
  outside.OnEnter = [&](spcc::TObject*) { ++outsideEntries; };
  form.Show();
  spcc::test::MoveFocus(first);
  spcc::test::ChangePage(notebook, 1);
  EXPECT_EQ(outsideEntries, 0);
  EXPECT_TRUE(second.Focused());
  spcc::test::MoveFocus(outside);
  spcc::test::ChangePage(notebook, 0);
  EXPECT_TRUE(outside.Focused()) << "a focus outside the notebook stays";
}

// The order ignores case first, so b comes before C although its character code is higher. Entries
// that differ only in case are no duplicates: the second "m" is refused with -1, while "M" goes in
// before "m" at index 2.
TEST_F(ControlsTest, SortedListWithoutDuplicatesAndExchangeInAPlainList) {
  auto& sorted = Make<spcc::TListBox>();
  sorted.SetSorted(true);
  sorted.SetDuplicates(false);
  EXPECT_EQ(sorted.Add("m"), 0);
  EXPECT_EQ(sorted.Add("C"), 0);
  EXPECT_EQ(sorted.Add("b"), 0);
  EXPECT_EQ(sorted.Add("m"), -1);
  EXPECT_EQ(sorted.Add("M"), 2);
  EXPECT_EQ(sorted.Items(), (std::vector<std::string>{"b", "C", "M", "m"}));

  auto& plain = Make<spcc::TListBox>();
  for (const char* entry : {"1", "2", "3", "2"}) plain.Add(entry);
  // Swaps the entries at 0 and 2 and leaves the equal texts at 1 and 3 in place.
  plain.Exchange(0, 2);
  EXPECT_EQ(plain.Items(), (std::vector<std::string>{"3", "2", "1", "2"}));
  EXPECT_EQ(plain.ItemIndex(), -1);
  plain.SetSelected(1, true);
  EXPECT_EQ(plain.ItemIndex(), 1);
  plain.SetSelected(2, true);
  EXPECT_FALSE(plain.Selected(1)) << "one entry at a time";
  plain.SetSelected(2, false);
  EXPECT_EQ(plain.ItemIndex(), -1);
  plain.Delete(0);
  // An index past the end is ignored, so the four entries lose only one.
  plain.Delete(7);
  EXPECT_EQ(plain.Count(), 3);
}

TEST_F(ControlsTest, MultiSelectListKeepsSeveralSelectedAndReportsTheFocusedEntry) {
  auto& list = Make<spcc::TListBox>();
  list.SetMultiSelect(true);
  list.SetExtendedSelect(true);
  for (const char* entry : {"a", "b", "c"}) list.Add(entry);
  std::vector<int> focused;
  list.OnItemFocus = [&](spcc::TObject*, int index) { focused.push_back(index); };
  // A plain click on c, then a Control click on a. The focus reports follow the clicks, 2 then 0,
  // while ItemIndex() goes by position in the list.
  spcc::test::SelectItem(list, 2);
  spcc::test::SelectItem(list, 0, true);
  EXPECT_TRUE(list.Selected(0));
  EXPECT_FALSE(list.Selected(1));
  EXPECT_TRUE(list.Selected(2));
  EXPECT_EQ(list.ItemIndex(), 0) << "the first selected in list order";
  EXPECT_EQ(focused, (std::vector<int>{2, 0}));
}

TEST_F(ControlsTest, DropDownListShowsAnyTextUntilAnEntryIsChosen) {
  auto& combo = Make<spcc::TComboBox>();
  combo.SetStyle(spcc::TComboBoxStyle::csDropDownList);
  combo.Add("4: RECORDER");
  // The text matches no entry, so it is shown while ItemIndex() stays at -1.
  combo.SetText("9: GONE");
  EXPECT_EQ(combo.Text(), "9: GONE");
  EXPECT_EQ(combo.ItemIndex(), -1);
  spcc::test::SelectItem(combo, 0);
  EXPECT_EQ(combo.Text(), "4: RECORDER");
  combo.Clear();
  EXPECT_EQ(combo.Text(), "");
  EXPECT_EQ(combo.Count(), 0);

  auto& editable = Make<spcc::TComboBox>();
  editable.Add("0");
  editable.Add("2");
  editable.SetText("2");
  // Type() selects the old text first, so the "2" is replaced.
  spcc::test::Type(editable, "12x");
  EXPECT_EQ(editable.Text(), "12x") << "an editable box takes any text";
}

// Two changes count, one by the user and one by the program. The indexes 5 and -1 neither move the
// page nor call the handler.
TEST_F(ControlsTest, NotebookReportsEachPageChangeAndIgnoresAnIndexOutOfRange) {
  auto& notebook = Make<spcc::TTabbedNotebook>();
  notebook.AddPage("One", "");
  notebook.AddPage("Two", "hint");
  int changes = 0;
  notebook.OnPageChanged = [&](spcc::TObject*) { ++changes; };
  spcc::test::ChangePage(notebook, 1);
  EXPECT_EQ(notebook.PageIndex(), 1);
  notebook.SetPageIndex(0);
  notebook.SetPageIndex(5);
  notebook.SetPageIndex(-1);
  EXPECT_EQ(notebook.PageIndex(), 0);
  EXPECT_EQ(changes, 2);
}

TEST_F(ControlsTest, TimerIsCreatedStoppedAndStartsAndStopsOnce) {
  // The timer is not inserted into the form, so the local pointer owns it and destroys it at the
  // end of the test.
  auto component = spcc::ClassOf<spcc::TTimer>().create(&form);
  auto& timer = static_cast<spcc::TTimer&>(*component);
  EXPECT_FALSE(timer.Running());
  EXPECT_EQ(timer.Interval(), 100);
  timer.Start();
  timer.Start();
  EXPECT_TRUE(timer.Running());
  timer.Stop();
  timer.Stop();
  EXPECT_FALSE(timer.Running());
}

TEST_F(ControlsTest, DisablingAFormDisablesEveryControlAndEnablingEnablesEveryOne) {
  auto& a = Make<spcc::TButton>();
  auto& b = Make<spcc::TSpeedButton>();
  // The form does not remember this: enabling it again enables each control, whatever its state
  // was before.
  b.SetEnabled(false);
  form.SetEnabled(false);
  EXPECT_FALSE(a.Enabled());
  form.SetEnabled(true);
  EXPECT_TRUE(a.Enabled());
  EXPECT_TRUE(b.Enabled()) << "a control disabled before is enabled too";
  // Checks the Qt widget as well as the control's own answer.
  EXPECT_TRUE(b.Widget()->isEnabled());
}

}  // namespace

namespace {

class DragTest : public ::testing::Test {
 protected:
  spcc::TApplication& app_ = TestApplication();
};

TEST_F(DragTest, ADropIsTakenOnlyByAControlWithADragOverHandlerThatAccepts) {
  // create() returns a pointer to the component's base class. Ownership is released and taken up
  // again under the list box's own type, so that its handlers can be set directly.
  auto make = [] {
    auto component = spcc::ClassOf<spcc::TListBox>().create(nullptr);
    return std::unique_ptr<spcc::TListBox>(static_cast<spcc::TListBox*>(component.release()));
  };
  auto source = make();
  auto target = make();
  source->SetDragMode(spcc::TDragMode::dmAutomatic);
  spcc::TObject* dropped = nullptr;
  // Records the sender of the drop, so the test can tell that the handler was given the source and
  // not the target.
  target->OnDragDrop = [&](spcc::TObject*, spcc::TObject* from, int, int) { dropped = from; };
  EXPECT_FALSE(spcc::test::DragAndDrop(*source, *target)) << "no drag-over handler: no drop";
  EXPECT_EQ(dropped, nullptr);

  bool accept = false;
  // accept is captured by reference, so the same handler refuses the first drag and takes the
  // second.
  target->OnDragOver = [&](spcc::TObject*, spcc::TObject*, int, int, spcc::TDragState, bool& answer) {
    answer = accept;
  };
  EXPECT_FALSE(spcc::test::DragAndDrop(*source, *target));
  EXPECT_EQ(dropped, nullptr);
  accept = true;
  EXPECT_TRUE(spcc::test::DragAndDrop(*source, *target));
  EXPECT_EQ(dropped, source.get());
  EXPECT_EQ(target->Count(), 0) << "the list itself adds nothing";
}

}  // namespace

namespace {

// More entries than a 16-bit index can count.
constexpr int kManyEntries = 40000;

// Zero padding to six digits makes the order of the texts equal to that of the numbers: 000009
// comes before 000010. n may have six digits at most.
std::string Numbered(int n) {
  std::string digits = std::to_string(n);
  return std::string(6 - digits.size(), '0') + digits;
}

TEST_F(ControlsTest, SortedListWithMoreEntriesThanSixteenBitsCount) {
  auto& sorted = Make<spcc::TListBox>();
  sorted.SetSorted(true);
  sorted.SetDuplicates(false);
  // Added in a scrambled order: 7919 is prime, so every number comes once.
  for (int i = 0; i < kManyEntries; ++i) sorted.Add(Numbered(i * 7919 % kManyEntries));
  ASSERT_EQ(sorted.Count(), kManyEntries);
  EXPECT_EQ(sorted.Item(0), Numbered(0));
  EXPECT_EQ(sorted.Item(kManyEntries - 1), Numbered(kManyEntries - 1));
  // The first index that a signed 16-bit number cannot hold.
  EXPECT_EQ(sorted.Item(32768), Numbered(32768));
  EXPECT_EQ(sorted.Add(Numbered(39000)), -1) << "an equal entry deep in the list";
  // 040000 sorts after 039999, so it goes in at the very end, index 40000. Deleting entry 39999
  // below then moves it down by one.
  EXPECT_EQ(sorted.Add(Numbered(kManyEntries)), kManyEntries);
  sorted.SetSelected(39999, true);
  EXPECT_EQ(sorted.ItemIndex(), 39999);
  sorted.Delete(39999);
  EXPECT_EQ(sorted.Item(39999), Numbered(kManyEntries));
}

TEST_F(ControlsTest, PlainListExchangesAndSelectsBeyondSixteenBits) {
  auto& plain = Make<spcc::TListBox>();
  for (int i = 0; i < kManyEntries; ++i) plain.Add(Numbered(i));
  // The two entries lie on either side of the signed 16-bit limit, so a truncated index would swap
  // the wrong ones.
  plain.Exchange(32767, 32768);
  EXPECT_EQ(plain.Item(32767), Numbered(32768));
  EXPECT_EQ(plain.Item(32768), Numbered(32767));
  plain.SetSelected(kManyEntries - 1, true);
  EXPECT_EQ(plain.ItemIndex(), kManyEntries - 1);
}

}  // namespace
