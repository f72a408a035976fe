/*
 * Builds a form's components from a parsed design by walking its tree. Each node gets its
 * properties first, then its children, while its events are only collected. When the tree is
 * complete, the components and then the form are told they are loaded, and the events are bound
 * last, so handlers named in the design do not run during loading. Errors surface as DesignError,
 * mostly with the design line.
 */
#include "spcc/FormLoader.h"

#include "spcc/Forms.h"
#include "spcc/Notebook.h"

namespace spcc {

namespace {

struct PendingEvent {
  // Not owned: the form, or the notebook for a page, keeps the component alive until Bind.
  TComponent* component;
  std::string event;
  std::string handler;
  int line;
};

class FormBuilder {
 public:
  FormBuilder(TForm& form, const std::map<std::string, THandler>& handlers) : form_(form), handlers_(handlers) {}

  void Build(const TDesignNode& root) {
    if (root.className != form_.ClassName())
      throw DesignError("Design of " + root.className + " loaded into a form of class " + form_.ClassName());
    if (!IsClassRegistered(root.className)) throw DesignError("Class " + root.className + " is not registered");
    form_.SetName(root.name);
    // The form is both the component to fill and the first visual parent.
    Fill(form_, form_, root);
    for (const auto& component : form_.Components()) component->Loaded();
    form_.Loaded();
    for (const PendingEvent& pending : events_) Bind(pending);
  }

 private:
  // Being noreturn, it lets callers use a checked pointer right after the test.
  [[noreturn]] static void Fail(const TDesignNode& node, const std::string& what) {
    throw DesignError("Design line " + std::to_string(node.line) + ": " + what);
  }

  // parent is the nearest enclosing control; it differs from component when that has no widget.
  // Properties go before children so that, for one, a notebook knows its page size when pages are
  // added.
  void Fill(TComponent& component, TControl& parent, const TDesignNode& node) {
    for (const auto& [name, value] : node.properties) {
      bool known = false;
      try {
        known = component.SetProperty(name, value);
      } catch (const std::exception& error) {
        // Wraps the error to add the line and the property.
        Fail(node, name + " of " + node.name + ": " + error.what());
      }
      if (!known) Fail(node, std::string(component.ClassName()) + " has no property " + name);
    }
    for (const auto& [event, handler] : node.events) events_.push_back({&component, event, handler, node.line});
    for (const TDesignNode& child : node.children) AddChild(component, parent, child);
  }

  void AddChild(TComponent& component, TControl& parent, const TDesignNode& child) {
    if (child.className == "page") {
      auto* notebook = dynamic_cast<TTabbedNotebook*>(&component);
      if (notebook == nullptr) Fail(child, "a page outside a notebook");
      // The notebook creates and owns its page, so a page is not among the form's components,
      // though the components placed on it are.
      TPage* page = notebook->AddPage(child.name, "");
      Fill(*page, *page, child);
      return;
    }
    std::unique_ptr<TComponent> created;
    try {
      created = CreateComponentByName(child.className, &form_);
    } catch (const DesignError& error) {
      Fail(child, error.what());
    }
    // Names are unique across the whole form, pages included. Checked before insertion, so the
    // refused component is freed by its unique_ptr.
    if (form_.FindComponent(child.name) != nullptr) Fail(child, "a second component named " + child.name);
    TComponent* raw = created.get();
    raw->SetName(child.name);
    form_.InsertComponent(std::move(created));
    auto* control = dynamic_cast<TControl*>(raw);
    auto* container = dynamic_cast<TControl*>(&component);
    if (control != nullptr) control->SetParent(container != nullptr ? container : &parent);
    // Below a component that is no control, the former parent is passed on, so controls further
    // down still find a place.
    Fill(*raw, control != nullptr ? *control : parent, child);
  }

  void Bind(const PendingEvent& pending) {
    const auto it = handlers_.find(pending.handler);
    const std::string where = "Design line " + std::to_string(pending.line) + ": ";
    if (it == handlers_.end())
      throw DesignError(where + std::string(form_.ClassName()) + " has no handler " + pending.handler);
    if (!pending.component->BindEvent(pending.event, it->second))
      throw DesignError(where + std::string(pending.component->ClassName()) + " has no event " + pending.event);
  }

  TForm& form_;
  const std::map<std::string, THandler>& handlers_;
  std::vector<PendingEvent> events_;
};

}  // namespace

void LoadFormDesign(TForm& form, const TDesignNode& root, const std::map<std::string, THandler>& handlers) {
  FormBuilder(form, handlers).Build(root);
}

}  // namespace spcc
