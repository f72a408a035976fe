// Components, stored property values, events and the class registry.
//
// A component belongs to its owner (a form), which frees it. The form loader
// creates every component of a stored design by its registered class name,
// then sets its properties and binds its events by name. Window thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "spcc/Exception.h"

namespace spcc {

class TComponent;
using TObject = TComponent;

// A stored design that cannot be loaded: an unknown class, property, event
// or handler, or a value of the wrong kind. what() names what failed.
class DesignError : public Exception {
 public:
  using Exception::Exception;
};

// One property value of a stored design.
struct TValue {
  enum class Kind { Integer, Text, Identifier, List };
  Kind kind = Kind::Integer;
  std::int64_t integer = 0;
  std::string text;  // the text, or the identifier
  std::vector<TValue> list;

  // Each raises DesignError when the value is of another kind.
  int Int() const;
  const std::string& Text() const;
  bool Bool() const;  // identifiers true and false
  const std::string& Identifier() const;
  std::vector<std::string> Texts() const;  // a list of texts
};

enum class TCloseAction { caNone, caHide, caFree };
enum class TDragState { dsDragEnter, dsDragLeave, dsDragMove };

using TNotifyEvent = std::function<void(TObject* sender)>;
using TCloseEvent = std::function<void(TObject* sender, TCloseAction& action)>;
using TItemFocusEvent = std::function<void(TObject* sender, int index)>;
using TDragOverEvent =
    std::function<void(TObject* sender, TObject* source, int x, int y, TDragState state, bool& accept)>;
using TDragDropEvent = std::function<void(TObject* sender, TObject* source, int x, int y)>;
using THandler = std::variant<TNotifyEvent, TCloseEvent, TItemFocusEvent, TDragOverEvent, TDragDropEvent>;

// Runs a handler; an exception that escapes it (spcc::Exception and
// std::exception alike) is reported by the application, which asks whether
// to end the program. False when the handler raised.
bool Dispatch(const std::function<void()>& handler);

class TComponent {
 public:
  explicit TComponent(TComponent* owner);
  virtual ~TComponent();
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  virtual const char* ClassName() const = 0;
  const std::string& Name() const { return name_; }
  void SetName(const std::string& name) { name_ = name; }
  TComponent* Owner() const { return owner_; }

  // Defaults of a new component; the registry's factory calls it right after
  // construction, before stored properties are set. Overrides call the base.
  virtual void SetupComponent() {}
  // Called once the whole design is loaded, before events are bound (links
  // to other components are resolved here).
  virtual void Loaded() {}

  // Sets a stored property; false when the class has no property of that name.
  virtual bool SetProperty(const std::string& name, const TValue& value);
  // Binds a stored event; false when the class has no event of that name.
  // Raises DesignError when the handler has the wrong signature.
  virtual bool BindEvent(const std::string& name, const THandler& handler);

  // Components owned by this one, in creation order.
  const std::vector<std::unique_ptr<TComponent>>& Components() const { return components_; }
  TComponent* FindComponent(const std::string& name) const;
  // Takes ownership.
  void InsertComponent(std::unique_ptr<TComponent> component);

 protected:
  // Frees owned components, the last created first.
  void FreeComponents();

 private:
  TComponent* owner_;
  std::string name_;
  std::vector<std::unique_ptr<TComponent>> components_;
};

// Property and event tables: one per class, name -> setter. A class looks
// its own table up first and hands unknown names to its base class.
template <class T>
using PropertyTable = std::map<std::string, std::function<void(T&, const TValue&)>>;

template <class T>
bool ApplyProperty(const PropertyTable<T>& table, T& target, const std::string& name, const TValue& value) {
  const auto it = table.find(name);
  if (it == table.end()) return false;
  it->second(target, value);
  return true;
}

template <class T>
using EventTable = std::map<std::string, std::function<void(T&, const THandler&)>>;

template <class T>
bool ApplyEvent(const EventTable<T>& table, T& target, const std::string& name, const THandler& handler) {
  const auto it = table.find(name);
  if (it == table.end()) return false;
  it->second(target, handler);
  return true;
}

// An event-table entry that stores a handler of type F in a member.
template <class T, class F>
std::function<void(T&, const THandler&)> EventSlot(F T::*member, const char* eventName) {
  return [member, eventName](T& target, const THandler& handler) {
    const F* typed = std::get_if<F>(&handler);
    if (typed == nullptr) throw DesignError(std::string("Handler of the wrong kind for event ") + eventName);
    target.*member = *typed;
  };
}

// The class registry.
struct TClassInfo {
  std::string name;
  std::function<std::unique_ptr<TComponent>(TComponent* owner)> create;
};

template <class T>
TClassInfo ClassOf() {
  return {T::kClassName, [](TComponent* owner) -> std::unique_ptr<TComponent> {
            auto component = std::make_unique<T>(owner);
            component->SetupComponent();
            return component;
          }};
}

// Registers each class by its name; a name registered already is ignored.
void RegisterClasses(const std::vector<TClassInfo>& classes);
bool IsClassRegistered(const std::string& name);
// A new component of the registered class, set up with its defaults.
// Raises DesignError naming the class when it is not registered.
std::unique_ptr<TComponent> CreateComponentByName(const std::string& className, TComponent* owner);

}  // namespace spcc
