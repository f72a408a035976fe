// The tabbed notebook: pages with captions, each page a control whose
// client area holds the page's children. Window thread only.
#pragma once

#include <string>
#include <vector>

#include "spcc/Controls.h"

class QObject;
class QTabWidget;

namespace spcc {

// A notebook page; made by its notebook, never by the loader.
class TPage : public TControl {
 public:
  static constexpr const char* kClassName = "TPage";
  TPage(QTabWidget* tabs, int width, int height);
  const char* ClassName() const override { return kClassName; }
  // The client area of the page size, at the top of the notebook's page area.
  QWidget* ClientWidget() const override { return client_; }
  // Hint: the tooltip of the page's tab.
  bool SetProperty(const std::string& name, const TValue& value) override;
  void SetClientSize(int width, int height);

 private:
  QTabWidget* tabs_;
  QWidget* client_;
};

// PageIndex 0 is the first page. OnPageChanged runs after the shown page
// changed, by the user or by the program. A page change that takes the
// focus from the old page moves it into the new one without passing any
// control outside the notebook.
class TTabbedNotebook : public TControl {
 public:
  static constexpr const char* kClassName = "TTabbedNotebook";
  explicit TTabbedNotebook(TComponent* owner);
  const char* ClassName() const override { return kClassName; }
  void SetupComponent() override;

  // Appends a page of the notebook's page size; the notebook owns it.
  TPage* AddPage(const std::string& caption, const std::string& hint);
  int PageCount() const { return static_cast<int>(pages_.size()); }
  TPage* Page(int index) const { return pages_.at(static_cast<std::size_t>(index)); }
  std::string PageCaption(int index) const;
  std::string PageHint(int index) const;
  int PageIndex() const;
  // Out of range: nothing changes.
  void SetPageIndex(int index);
  void SetPageSize(int width, int height);

  void Loaded() override;
  bool SetProperty(const std::string& name, const TValue& value) override;
  bool BindEvent(const std::string& name, const THandler& handler) override;

  TNotifyEvent OnPageChanged;

 private:
  QTabWidget* tabs_;
  QObject* leftPageFocus_;
  std::vector<TPage*> pages_;
  int pageWidth_ = 100;
  int pageHeight_ = 100;
  int storedPageIndex_ = -1;
};

}  // namespace spcc
